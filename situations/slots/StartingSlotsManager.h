#pragma once

#include "framework/Ref.h"
#include "situations/slots/AbstractSlotsManager.h"

namespace kestal {

class SlotGridManager;

// The slots a situation starts from: the verb's primary slot, and the child
// slots the card in it opens for this verb, laid out in the window's slot
// grid. Every card that arrives or leaves tells the situation, so the
// recipe the window names follows the cards.
//
// Child slots go when their parent's card leaves by the player's hand (a
// drag, a tap, a dump) or by retirement, taking their cards back to the
// table; a card a greedy slot took leaves them until then. When a starting
// recipe stores the cards, the child slots go and their cards stay in
// storage.
class StartingSlotsManager : public AbstractSlotsManager {
public:
    static constexpr const char* DefaultPrimarySlotName = "Primary recipe slot";
    static constexpr const char* ChildSlotPrefix = "childslot of ";

    fw::Ref<SlotGridManager> gridManager;

    // Builds the primary slot from the verb's own specification, or one
    // that takes any card.
    void Initialise(SituationController& situationController) override;
    RecipeSlot* PrimarySlot() const { return primarySlot.Get(); }

    // Lays the grid out again when it holds more than one slot.
    void DoReset();
    void ArrangeSlots();
    void SetGridNumPerRow();
    // Every empty slot's child slots go (the window calls this after it has
    // stored the starting cards, so their cards stay stored).
    void RemoveAnyChildSlotsWithEmptyParent(Context context);

protected:
    RecipeSlot* BuildSlot(const std::string& slotName, std::shared_ptr<SlotSpecification> specification,
                          RecipeSlot* parentSlot, bool wideLabel) override;
    void RespondToStackAdded(RecipeSlot& slot, std::shared_ptr<IElementStack> stack,
                             Context context) override;
    void RespondToStackRemoved(std::shared_ptr<IElementStack> stack, Context context) override;
    // Leaves the grid through the slot's hide clip; its card goes back to the
    // table unless the cards are being stored.
    void ClearAndDestroySlot(RecipeSlot* slot, Context context) override;

private:
    void AddChildSlots(RecipeSlot& primary, const IElementStack& stack);

    fw::Ref<RecipeSlot> primarySlot;
};

} // namespace kestal
