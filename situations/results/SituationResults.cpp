/*
 * Holds the output cards of one situation and keeps the display in step as they come and go.
 * SetOutput hands new stacks to the stacks manager, DisplayHere lays the cards out again after
 * each arrival, and SignalStackRemoved updates the badge and button and then either resets the
 * situation or closes the gap. Initialise with the controller has to come first, since it makes
 * the stacks manager and stores the link to the controller.
 */
#include "situations/results/SituationResults.h"

#include "content/language/LanguageTable.h"
#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/results/SituationResultsPositioning.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tabletop/tokens/TablePositionText.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

// The form without a controller cannot set up this container, so calling it is an error in the
// program.
void SituationResults::Initialise() {
    throw std::logic_error("Situation results are initialised with their situation");
}

void SituationResults::Initialise(SituationController& controller) {
    // Held weakly, so the results do not keep the controller alive; each use has to lock it and
    // cope with its being gone.
    _controller = controller.weak_from_this();
    CreateStacksManager(ElementStacksManager::SITUATION_RESULTS);
    buttonClearResultsDefault = LanguageTable::GetOrEmpty("VERB_COLLECT_MOBILE");
    buttonClearResultsNone = LanguageTable::GetOrEmpty("VERB_ACCEPT_MOBILE");
}

void SituationResults::SetOutput(const std::vector<std::shared_ptr<IElementStack>>& stacks) {
    if (stacks.empty()) {
        return;
    }
    GetElementStacksManager().AcceptStacks(stacks, Context(Context::ActionSource::SituationResults));
}

std::vector<std::shared_ptr<IElementStack>> SituationResults::GetOutputStacks() const {
    // Before Initialise there is no manager, and the answer is an empty list.
    return _elementStacksManager ? _elementStacksManager->GetStacks()
                                 : std::vector<std::shared_ptr<IElementStack>>{};
}

void SituationResults::UpdateDumpButtonText() {
    if (fw::Text* label = dumpResultsButtonText.Get()) {
        label->SetText(GetOutputStacks().empty() ? buttonClearResultsNone : buttonClearResultsDefault);
    }
}

// The flag passed in is ignored: the base is given true whatever the caller asked for.
void SituationResults::DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool) {
    AbstractTokenContainer::DisplayHere(std::move(stack), context, true);
    ReorderCards();
}

void SituationResults::SignalStackRemoved(ElementStackToken&, Context) {
    const std::shared_ptr<SituationController> controller = _controller.lock();
    // A card can leave after the controller is gone or retired, and then there is no badge to
    // update.
    if (controller && !controller->IsRetired()) {
        controller->UpdateTokenResultsCountBadge();
    }
    UpdateDumpButtonText();
    const std::vector<std::shared_ptr<IElementStack>> left = GetOutputStacks();
    // Defunct stacks may still be in the list but do not count as cards left.
    const bool anyLeft = std::ranges::any_of(left, [](const auto& stack) { return !stack->Defunct(); });
    // The player took the last card from the open window: the situation
    // is over.
    if (Owner().IsActiveInHierarchy() && !anyLeft) {
        if (controller && !controller->IsRetired()) {
            controller->ResetSituation();
        }
        // Nothing is left to lay out, so the reorder is skipped even when there was no live
        // controller to reset.
        return;
    }
    ReorderCards();
}

std::string SituationResults::GetSaveLocationInfoForDraggable(DraggableToken& token) {
    // The card's local position within its parent, written as text for the save.
    return TablePositionText(token.RectTransform().LocalPosition().XY());
}

void SituationResults::ReorderCards() {
    if (SituationResultsPositioning* positioning = cardPos.Get()) {
        positioning->ReorderCards(GetOutputStacks());
    }
}

} // namespace kestal
