/*
 * Builds a single slot at Initialise and reuses it for each recipe, switching it on or off with
 * its specification. That active flag also decides what GetRecipeSlots reports, and so what the
 * base class's queries see. The countdown values are remembered so that Relabel can draw them
 * again. Frames and deck views are likewise reused, with the spare ones hidden. A card entering or
 * leaving the slot is passed to the situation as an update.
 */
#include "situations/slots/OngoingSlotManager.h"

#include "content/compendium/ICompendium.h"
#include "content/language/TimeStrings.h"
#include "content/model/Element.h"
#include "content/model/Recipe.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/aspects/ElementFrame.h"
#include "situations/slots/DeckEffectView.h"
#include "situations/slots/RecipeSlot.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/cards/ElementStackToken.h"
#include "viewkit/UIStyle.h"

#include <algorithm>

namespace kestal {

void OngoingSlotManager::Initialise(SituationController& situationController) {
    // The base goes first because it clears validSlots; a slot built before it would be dropped
    // from the list.
    AbstractSlotsManager::Initialise(situationController);
    ongoingSlot = BuildSlot(OngoingSlotName, nullptr, nullptr, true);
    // BuildSlot makes the slot under the manager's own object, so it has to be moved into the
    // holder afterwards.
    SetSlotToPos();
}

// Reads the slot's own active flag rather than whether it is visible on screen, so a slot in a
// closed window is still reported.
std::vector<RecipeSlot*> OngoingSlotManager::GetRecipeSlots() const {
    const RecipeSlot* slot = ongoingSlot.Get();
    return slot && slot->Owner().IsActiveSelf() ? AbstractSlotsManager::GetRecipeSlots()
                                                : std::vector<RecipeSlot*>{};
}

void OngoingSlotManager::SetupSlot(const Recipe& recipe) {
    const auto& specifications = recipe.SlotSpecifications;
    // A window has room for one running slot; the rest of the recipe runs on.
    if (specifications.size() > 1) {
        fw::GameLog::Log("Recipe " + recipe.Id + " has " + std::to_string(specifications.size()) +
                             " ongoing slots; only the first, " + specifications.front()->Id + ", is shown",
                         fw::MessageLevel::Warning);
    }
    // The empty test guards front(), which is undefined on an empty list.
    ShowSlotFor(specifications.empty() ? nullptr : specifications.front());
}

void OngoingSlotManager::ShowSlotFor(std::shared_ptr<SlotSpecification> specification) {
    if (RecipeSlot* slot = ongoingSlot.Get()) {
        // The test must come before the move on the next line, which leaves the pointer null.
        // Initialise runs for null too, so the previous recipe's specification is replaced.
        slot->Owner().SetActive(specification != nullptr);
        slot->Initialise(std::move(specification));
    }
}

void OngoingSlotManager::DoReset() {
    ShowSlotFor(nullptr);
}

void OngoingSlotManager::SetSlotToPos() {
    RecipeSlot* slot = ongoingSlot.Get();
    fw::UiRect* holder = slotHolder.Get();
    fw::UiRect* rect = slot ? slot->Owner().Get<fw::UiRect>() : nullptr;
    if (rect && holder) {
        // Inside the holder, at the holder's scale.
        rect->Owner().SetParent(&holder->Owner(), false);
        // The position is measured from the anchors, so they are set to the middle first and a
        // zero offset then centres the slot.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({});
    }
}

// Goes to ongoingSlot directly, so the active flag that GetRecipeSlots tests is not consulted
// here.
std::shared_ptr<IRecipeSlot> OngoingSlotManager::GetUnfilledGreedySlot() const {
    RecipeSlot* slot = ongoingSlot.Get();
    if (slot && slot->IsGreedy() && !slot->GetElementStackInSlot()) {
        return slot->Shared();
    }
    return nullptr;
}

// With 15 left of 60, elapsed is 0.75 and the fill is 0.055 + 0.89 * 0.75 = 0.7225. The clamp
// holds the result between 0.055 and 0.945, even when the time left is negative or exceeds the
// duration.
float OngoingSlotManager::CountdownFill(float duration, float timeRemaining) {
    const float elapsed = duration > 0.0f ? std::clamp(1.0f - timeRemaining / duration, 0.0f, 1.0f) : 1.0f;
    return FillStart + FillSpan * elapsed;
}

void OngoingSlotManager::UpdateTime(float duration, float timeRemaining, EndingFlavour flavour) {
    // Stored before the widgets are looked up, so the values are kept even if the bar or the text
    // is absent.
    _shownDuration = duration;
    _shownTimeRemaining = timeRemaining;
    _shownFlavour = flavour;
    const fw::Colour colour = UIStyle::GetColorForCountdownBar(flavour, timeRemaining);
    if (fw::Image* bar = countdownBar.Get()) {
        bar->SetColour(colour);
        bar->SetFillAmount(CountdownFill(duration, timeRemaining));
    }
    if (fw::Text* text = countdownText.Get()) {
        text->SetColour(colour);
        text->SetText(TimeStrings::MakeTimeString(timeRemaining));
    }
}

void OngoingSlotManager::Relabel() {
    if (RecipeSlot* slot = ongoingSlot.Get()) {
        slot->Relabel();
    }
    if (fw::Text* text = countdownText.Get()) {
        text->SetFont(CultureFont());
    }
    // The culture's time words, whether or not they have heard the change yet.
    TimeStrings::UpdateTimeString();
    // Takes the same path as a running countdown. Before the first one the values are 0, 0 and
    // None, which fill the bar to 0.945.
    UpdateTime(_shownDuration, _shownTimeRemaining, _shownFlavour);
}

// Uses the frames already in the row before making more. With two frames and stacks of 3 and 1,
// two frames are added; a later call with a single card fills the first and hides the other three.
// Without a compendium no element is found, so every frame is hidden.
void OngoingSlotManager::ShowStoredAspects(const ElementStacks& stacks) {
    fw::GameObject* row = storedCardsLayout.Get();
    if (row == nullptr) {
        return;
    }
    std::vector<ElementFrame*> frames = row->GetAllInChildren<ElementFrame>(true);
    size_t shown = 0;
    const auto compendium = Registry().TryRetrieve<ICompendium>();
    for (const auto& stack : stacks) {
        const auto element = compendium ? compendium->GetElementById(stack->EntityId()) : nullptr;
        if (!element || element->IsHidden) {
            continue;
        }
        // Empty when the stack is not an ElementStackToken; the frame is still filled from the
        // element.
        fw::Ref<ElementStackToken> card(dynamic_cast<ElementStackToken*>(stack.get()));
        for (int i = 0; i < stack->Quantity(); ++i, ++shown) {
            // At most one frame is added for each step of shown, so testing for equality is
            // enough. A frame that could not be made is stored as null to keep the indices in
            // step, hence the null tests below.
            if (shown == frames.size()) {
                frames.push_back(PrefabFactory::CreateLocally<ElementFrame>(*row));
            }
            if (ElementFrame* frame = frames[shown]) {
                frame->PopulateDisplay(element, 1, card, false);
                frame->Owner().SetActive(true);
            }
        }
    }
    for (size_t i = shown; i < frames.size(); ++i) {
        if (frames[i] != nullptr) {
            frames[i]->Owner().SetActive(false);
        }
    }
}

void OngoingSlotManager::ShowDeckEffects(const OrderedMap<int>& deckEffects) {
    const auto compendium = Registry().TryRetrieve<ICompendium>();
    size_t index = 0;
    for (const auto& [deckId, quantity] : deckEffects) {
        // With three views, four decks show the first three, and two decks leave the third view to
        // be hidden by the loop below.
        if (index == deckEffectViews.size()) {
            break;
        }
        if (DeckEffectView* view = deckEffectViews[index++].Get()) {
            // Without a compendium the view gets a null deck but is still shown with its quantity.
            view->PopulateDisplay(compendium ? compendium->GetDeckSpecById(deckId) : nullptr, quantity);
            view->Owner().SetActive(true);
        }
    }
    for (; index < deckEffectViews.size(); ++index) {
        if (DeckEffectView* view = deckEffectViews[index].Get()) {
            view->Owner().SetActive(false);
        }
    }
}

void OngoingSlotManager::RespondToStackAdded(RecipeSlot&, std::shared_ptr<IElementStack>, Context) {
    Updated();
}

void OngoingSlotManager::RespondToStackRemoved(std::shared_ptr<IElementStack>, Context) {
    Updated();
}

// Situation() gives null once the situation is gone or retired, so a card leaving late is not
// reported.
void OngoingSlotManager::Updated() const {
    if (SituationController* situation = Situation()) {
        situation->OngoingSlotsOrStorageUpdated();
    }
}

} // namespace kestal
