#pragma once

#include "seams/INotifier.h"

#include <string>
#include <vector>

namespace kestal::test {

// Records what the rules show: toasts ("title|description"), log lines, the
// save-error window and image burns.
class FakeNotifier : public INotifier {
public:
    void PushTextToLog(const std::string& text) override { logLines.push_back(text); }
    void HideDetails() override {}
    void ShowNotificationWindow(const std::string& title, const std::string& description, bool) override {
        notifications.push_back(title + "|" + description);
    }
    void ShowCardElementDetails(const Element&, ElementStackToken&) override {}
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
    std::vector<bool> saveErrors;
    std::vector<std::string> imageBurns;
};

} // namespace kestal::test
