/*
 * Stands in for INotifier in tests, keeping the flag of each ShowSaveError call and doing nothing
 * for the other notices.
 */
#pragma once

#include "seams/INotifier.h"

#include <vector>

namespace kestal::test {

// Counts the save-error windows raised; every other notice is ignored.
class RecordingNotifier : public INotifier {
public:
    void PushTextToLog(const std::string&) override {}
    void HideDetails() override {}
    void ShowNotificationWindow(const std::string&, const std::string&, bool) override {}
    void ShowCardElementDetails(const Element&, ElementStackToken&) override {}
    void ShowElementDetails(const Element&, bool) override {}
    void ShowSlotDetails(const SlotSpecification&, bool, bool) override {}
    void ShowDeckDetails(const IDeckSpec&, int) override {}
    void ShowSaveError(bool on) override { SaveErrors.push_back(on); }
    void ShowImageBurn(const std::string&, DraggableToken*, float, float, ImageLayoutConfig) override {}

    // One entry per call in call order, false included, so the size counts calls and not only
    // those that turn the error on.
    std::vector<bool> SaveErrors;
};

} // namespace kestal::test
