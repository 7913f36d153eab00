/*
 * Keeps the slots of one window body in validSlots and their signal connections in _subscriptions.
 * Most queries go through the virtual GetRecipeSlots, so a derived class that narrows that list
 * also narrows the lookups, the aspects, the glows and the consumption marks. Card arrivals and
 * departures come in through the handlers made in Subscribe and go on to the derived class's two
 * Respond methods. Both the slots and the situation may disappear first, so they are looked up
 * again at each use.
 */
#include "situations/slots/AbstractSlotsManager.h"

#include "engine/SituationController.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/slots/RecipeSlot.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/tokens/DraggableToken.h"

#include <algorithm>

namespace kestal {

void AbstractSlotsManager::Initialise(SituationController& situationController) {
    _situationController = situationController.weak_from_this();
    validSlots.clear();
    for (RecipeSlot* slot : Owner().GetAllInChildren<RecipeSlot>()) {
        // A template slot without a specification is passed over: it is neither listed nor heard.
        if (!slot->Defunct() && slot->GoverningSlotSpecification()) {
            validSlots.emplace_back(slot);
            Subscribe(*slot);
        }
    }
}

// The pointer returned does not keep the situation alive. Use it at once and ask again next time
// rather than storing it.
SituationController* AbstractSlotsManager::Situation() const {
    SituationController* situation = _situationController.lock().get();
    return situation && !situation->IsRetired() ? situation : nullptr;
}

// Entries whose slot has gone are skipped here, not erased, so the result can be shorter than
// validSlots but holds no null.
std::vector<RecipeSlot*> AbstractSlotsManager::GetRecipeSlots() const {
    std::vector<RecipeSlot*> slots;
    for (const fw::Ref<RecipeSlot>& slot : validSlots) {
        if (RecipeSlot* live = slot.Get()) {
            slots.push_back(live);
        }
    }
    return slots;
}

RecipeSlots AbstractSlotsManager::GetAllSlots() const {
    RecipeSlots slots;
    for (RecipeSlot* slot : GetRecipeSlots()) {
        slots.push_back(slot->Shared());
    }
    return slots;
}

std::shared_ptr<IRecipeSlot>
AbstractSlotsManager::GetSlotBySaveLocationInfoPath(const std::string& path) const {
    for (const auto& slot : GetAllSlots()) {
        if (slot->SaveLocationInfoPath() == path) {
            return slot;
        }
    }
    return nullptr;
}

// The stacks need no null test, because GetStacksInSlots leaves empty slots out.
AspectsDictionary AbstractSlotsManager::GetAspectsFromSlottedCards(bool includeElementAspects) const {
    AspectsDictionary aspects;
    for (const auto& stack : GetStacksInSlots()) {
        aspects.CombineAspects(stack->GetAspects(includeElementAspects));
    }
    return aspects;
}

// Empty slots add nothing, so an index in this list does not match an index in GetRecipeSlots.
ElementStacks AbstractSlotsManager::GetStacksInSlots() const {
    ElementStacks stacks;
    for (const RecipeSlot* slot : GetRecipeSlots()) {
        if (auto stack = slot->GetElementStackInSlot()) {
            stacks.push_back(std::move(stack));
        }
    }
    return stacks;
}

void AbstractSlotsManager::ShowDestinationsForStack(const IElementStack* stack, bool show) {
    for (RecipeSlot* slot : GetRecipeSlots()) {
        // A null stack fails CanHighlightSlot, so it puts the glows out just as show false does.
        const bool glows = show && CanHighlightSlot(slot, stack);
        if (glows) {
            slot->SetGlowColor(TokenGlowColor::Default);
        }
        slot->ShowGlow(glows, false);
    }
}

void AbstractSlotsManager::SetSlotConsumptions() {
    for (RecipeSlot* slot : GetRecipeSlots()) {
        slot->SetConsumption();
    }
}

// The null tests must stay first, since the later terms dereference both pointers. The aspect
// match comes last and is reached only when the slot is otherwise able to take a card.
bool AbstractSlotsManager::CanHighlightSlot(const RecipeSlot* slot, const IElementStack* stack) {
    return slot && stack && !slot->GetElementStackInSlot() && !slot->IsBeingAnimated && !slot->IsGreedy() &&
           stack->EntityId() != RecipeSlot::DropZoneId &&
           slot->GetSlotMatchForStack(*stack).MatchType == SlotMatchForAspectsType::Okay;
}

RecipeSlot* AbstractSlotsManager::BuildSlot(const std::string& slotName,
                                            std::shared_ptr<SlotSpecification> specification,
                                            RecipeSlot* parentSlot, bool wideLabel) {
    RecipeSlot* slot = PrefabFactory::CreateLocally<RecipeSlot>(Owner());
    if (slot == nullptr) {
        fw::GameLog::Log("No recipe slot could be made for " + slotName, fw::MessageLevel::Error);
        return nullptr;
    }
    // The name reads the specification, so it has to be set before the pointer is moved into
    // Initialise below.
    slot->Owner().SetName(specification ? slotName + " - " + specification->Id : slotName);
    slot->SetParentSlot(parentSlot ? parentSlot->Shared() : nullptr);
    slot->Initialise(std::move(specification));
    Subscribe(*slot);
    if (wideLabel && slot->SlotLabel) {
        fw::UiRect& label = *slot->SlotLabel->Owner().Get<fw::UiRect>();
        const fw::Vec2 size = label.SizeDelta();
        // A label of 100 by 40 becomes 150 by 30.
        label.SetSizeDelta({size.x * WideLabelWidth, size.y * WideLabelHeight});
    }
    // From here on the slot is in the manager's queries; the failed case above returns before
    // anything is listed or connected.
    validSlots.emplace_back(slot);
    return slot;
}

// The manager's handlers hold it weakly: a slot moved elsewhere in the
// window may outlive it by a frame.
void AbstractSlotsManager::Subscribe(RecipeSlot& slot) {
    // Clears out the entries of slots that have gone, so the list does not keep growing as slots
    // are built and destroyed.
    std::erase_if(_subscriptions, [](const Subscription& subscription) { return !subscription.slot; });
    fw::Ref<AbstractSlotsManager> self(this);
    Subscription subscription{fw::Ref<RecipeSlot>(&slot), {}, {}};
    subscription.dropped = slot.onCardDropped.Connect(
        [self](RecipeSlot& into, std::shared_ptr<IElementStack> stack, Context context) {
            if (AbstractSlotsManager* manager = self.Get()) {
                manager->RespondToStackAdded(into, std::move(stack), context);
            }
        });
    subscription.removed =
        slot.onCardRemoved.Connect([self](std::shared_ptr<IElementStack> stack, Context context) {
            if (AbstractSlotsManager* manager = self.Get()) {
                manager->RespondToStackRemoved(std::move(stack), context);
            }
        });
    _subscriptions.push_back(std::move(subscription));
}

// Only validSlots changes here; the connections stay in _subscriptions. Entries whose slot is
// already gone do not compare equal and remain, which GetRecipeSlots tolerates.
void AbstractSlotsManager::Forget(RecipeSlot& slot) {
    std::erase_if(validSlots, [&slot](const fw::Ref<RecipeSlot>& held) { return held.Get() == &slot; });
}

void AbstractSlotsManager::ReturnCardToTable(RecipeSlot& slot, Context context) {
    // An empty slot and a stack that is not a draggable token both give null here, and both leave
    // nothing to return.
    auto* token = dynamic_cast<DraggableToken*>(slot.GetElementStackInSlot().get());
    if (token == nullptr) {
        return;
    }
    if (DraggableToken::itemBeingDragged == token) {
        DraggableToken::CancelDrag();
    }
    token->ReturnToTabletop(context);
}

// The card goes before the slot: whatever is still under a slot when it is
// destroyed goes with it.
void AbstractSlotsManager::ClearAndDestroySlot(RecipeSlot* slot, Context context) {
    if (slot == nullptr) {
        return;
    }
    // Taken off the list first, so that anything run by the card's return no longer finds this
    // slot through validSlots.
    Forget(*slot);
    // A copy, so the loop stays valid if returning a card changes the slot's own child list. The
    // children go depth first: for a slot with children B and C, B and all below it go, then C,
    // then the slot itself. A child already gone arrives as null and is ignored.
    const auto children = slot->childSlots;
    for (const fw::Ref<RecipeSlot>& child : children) {
        ClearAndDestroySlot(child.Get(), context);
    }
    slot->childSlots.clear();
    ReturnCardToTable(*slot, context);
    slot->Retire();
}

} // namespace kestal
