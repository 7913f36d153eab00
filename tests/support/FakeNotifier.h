#pragma once

#include "seams/INotifier.h"

#include <string>
#include <vector>

namespace kestal::test {

// Records what the rules and the cards show: toasts ("title|description"),
// log lines, card details (by element id) and their closing, the save-error
// window and image burns.
class FakeNotifier : public INotifier {
public:
    void PushTextToLog(const std::string& text) override { logLines.push_back(text); }
    void HideDetails() override { ++detailsHidden; }
    void ShowNotificationWindow(const std::string& title, const std::string& description, bool) override {
        notifications.push_back(title + "|" + description);
    }
    void ShowCardElementDetails(const Element& element, ElementStackToken&) override {
        detailsShown.push_back(element.Id);
    }
    void ShowElementDetails(const Element&, bool) override {}
    void ShowSlotDetails(const SlotSpecification&, bool, bool) override {}
    void ShowDeckDetails(const IDeckSpec&, int) override {}
    void ShowSaveError(bool on) override { saveErrors.push_back(on); }
    void ShowImageBurn(const std::string& spriteName, DraggableToken*, float, float,
                       ImageLayoutConfig) override {
        imageBurns.push_back(spriteName);
    }

    std::vector<std::string> logLines;
    std::vector<std::string> notifications;
    std::vector<std::string> detailsShown;
    int detailsHidden = 0;
    std::vector<bool> saveErrors;
    std::vector<std::string> imageBurns;
};

} // namespace kestal::test
