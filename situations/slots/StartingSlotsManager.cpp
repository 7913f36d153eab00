/*
 * Keeps a situation's starting slots, their grid and the situation itself in step as cards come
 * and go. Initialise builds the primary slot; a card placed in it can open child slots, which can
 * be destroyed once that slot is empty again. Both responses to a change tell the situation and
 * lay the grid out. Returning a card to the table leads back into RespondToStackRemoved, so the
 * removal code must bear being entered again midway.
 */
#include "situations/slots/StartingSlotsManager.h"

#include "engine/SituationController.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/SlotGridManager.h"

namespace kestal {

void StartingSlotsManager::Initialise(SituationController& situationController) {
    AbstractSlotsManager::Initialise(situationController);
    std::shared_ptr<SlotSpecification> specification =
        situationController.GetPrimarySlotSpecificationForVerb();
    std::string name = DefaultPrimarySlotName;
    if (specification) {
        name = specification->Label;
    } else {
        specification = SlotSpecification::CreatePrimarySlotSpecification();
    }
    primarySlot = BuildSlot(name, std::move(specification), nullptr, false);
}

// Primary and child slots are both built through this override, so their callers do not add them
// to the grid themselves.
RecipeSlot* StartingSlotsManager::BuildSlot(const std::string& slotName,
                                            std::shared_ptr<SlotSpecification> specification,
                                            RecipeSlot* parentSlot, bool wideLabel) {
    RecipeSlot* slot =
        AbstractSlotsManager::BuildSlot(slotName, std::move(specification), parentSlot, wideLabel);
    if (SlotGridManager* grid = gridManager.Get()) {
        grid->AddSlot(slot);
    }
    return slot;
}

void StartingSlotsManager::RespondToStackAdded(RecipeSlot& slot, std::shared_ptr<IElementStack> stack,
                                               Context) {
    SituationController* situation = Situation();
    if (situation) {
        situation->StartingSlotsUpdated();
    }
    // Only a card in the primary slot opens child slots, so a card in a child slot adds no further
    // level. The children are built before the layout and the resize so that both take them in.
    if (slot.IsPrimarySlot() && stack && situation && stack->HasChildSlotsForVerb(situation->GetTokenId())) {
        AddChildSlots(slot, *stack);
    }
    ArrangeSlots();
    if (situation) {
        situation->TryResizeWindow(static_cast<int>(GetRecipeSlots().size()));
    }
}

// Needs a situation, which the caller has checked. The children share one name, the prefix
// followed by the card's entity id.
void StartingSlotsManager::AddChildSlots(RecipeSlot& primary, const IElementStack& stack) {
    const std::string name = ChildSlotPrefix + stack.EntityId();
    for (const auto& specification : stack.GetChildSlotSpecificationsForVerb(Situation()->GetTokenId())) {
        if (RecipeSlot* child = BuildSlot(name, specification, &primary, false)) {
            primary.childSlots.emplace_back(child);
        }
    }
}

void StartingSlotsManager::RespondToStackRemoved(std::shared_ptr<IElementStack>, Context context) {
    // The situation is told before the child slots go and again after the layout, since the set of
    // slots may have changed by then.
    if (SituationController* situation = Situation()) {
        situation->StartingSlotsUpdated();
    }
    if (context.IsManualAction() || context.actionSource == Context::ActionSource::Retire) {
        RemoveAnyChildSlotsWithEmptyParent(context);
    }
    ArrangeSlots();
    if (SituationController* situation = Situation()) {
        situation->StartingSlotsUpdated();
    }
}

// Over copies: a card sent back to the table from a child slot comes back
// here through RespondToStackRemoved.
void StartingSlotsManager::RemoveAnyChildSlotsWithEmptyParent(Context context) {
    const std::vector<fw::Ref<RecipeSlot>> slots = validSlots;
    for (const fw::Ref<RecipeSlot>& held : slots) {
        RecipeSlot* slot = held.Get();
        if (slot == nullptr || slot->GetElementStackInSlot() || !slot->HasChildSlots()) {
            continue;
        }
        // The slot's list is emptied before the children are destroyed: returning a child's card
        // can start this pass again, and it must not find the same children twice.
        const std::vector<fw::Ref<RecipeSlot>> children = slot->childSlots;
        slot->childSlots.clear();
        for (const fw::Ref<RecipeSlot>& child : children) {
            ClearAndDestroySlot(child.Get(), context);
        }
    }
    if (SituationController* situation = Situation()) {
        situation->StartingSlotsUpdated();
    }
}

// Children are destroyed before their parent is retired. The slot is forgotten first and its card
// returned last, so the removal response which that return sets off comes after the slot has been
// given up. A slot already defunct is passed over.
void StartingSlotsManager::ClearAndDestroySlot(RecipeSlot* slot, Context context) {
    if (slot == nullptr || slot->Defunct()) {
        return;
    }
    Forget(*slot);
    const std::vector<fw::Ref<RecipeSlot>> children = slot->childSlots;
    for (const fw::Ref<RecipeSlot>& child : children) {
        ClearAndDestroySlot(child.Get(), context);
    }
    slot->childSlots.clear();
    if (SlotGridManager* grid = gridManager.Get()) {
        grid->RetireSlot(slot);
    }
    if (context.actionSource != Context::ActionSource::SituationStoreStacks) {
        ReturnCardToTable(*slot, context);
    }
}

void StartingSlotsManager::DoReset() {
    if (GetRecipeSlots().size() > 1) {
        ArrangeSlots();
    }
}

void StartingSlotsManager::ArrangeSlots() {
    if (SlotGridManager* grid = gridManager.Get()) {
        grid->ReorderSlots();
    }
}

void StartingSlotsManager::SetGridNumPerRow() {
    if (SlotGridManager* grid = gridManager.Get()) {
        grid->SetNumPerRow();
    }
}

} // namespace kestal
