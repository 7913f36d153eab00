#pragma once

#include "framework/Ref.h"
#include "tabletop/containers/AbstractTokenContainer.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class Text;
} // namespace fw

class SituationController;
class SituationResultsPositioning;

// The cards a completed situation hands back, in a row the player takes
// them from one by one (or all at once with the collect button, whose label
// this keeps). Taking the last card from the open window resets the
// situation.
class SituationResults : public AbstractTokenContainer {
public:
    fw::Ref<SituationResultsPositioning> cardPos;
    fw::Ref<fw::Text> dumpResultsButtonText;
    // The collect button's labels until initialised, then the culture's.
    std::string buttonClearResultsDefault = "Collect All";
    std::string buttonClearResultsNone = "Accept";

    bool AllowDrag() const override { return true; }
    bool AllowStackMerge() const override { return false; }
    // Results belong to a situation: throws std::logic_error.
    void Initialise() override;
    void Initialise(SituationController& controller);
    void DoReset() {}

    // The cards become the results; nothing for none.
    void SetOutput(const std::vector<std::shared_ptr<IElementStack>>& stacks);
    std::vector<std::shared_ptr<IElementStack>> GetOutputStacks() const;
    void UpdateDumpButtonText();

    void DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool allowUpdate) override;
    using AbstractTokenContainer::DisplayHere;
    void SignalStackRemoved(ElementStackToken& stack, Context context) override;
    // "x_y" of the card's place in the row; only written, since the row
    // lays its cards out again when they come back.
    std::string GetSaveLocationInfoForDraggable(DraggableToken& token) override;

private:
    void ReorderCards();

    // The situation, which may retire (a transient verb) while a card of
    // its results is still on the way out.
    std::weak_ptr<SituationController> _controller;
};

} // namespace kestal
