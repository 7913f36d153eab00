#pragma once

#include "content/model/SlotSpecification.h"
#include "engine/IRandomSource.h"
#include "seams/IElementStack.h"
#include "seams/TokenAndSlot.h"

#include <functional>
#include <memory>
#include <vector>

namespace kestal {

class IElementStacksManager;
class SituationController;
class SituationsCatalogue;

// How the table serves the greedy slots the heart collects: which requests
// still want a card, and which card each takes: a random fitting card on the
// table first, else one from a situation's results, starting slots or
// non-greedy ongoing slots. The card found keeps one card and leaves the
// rest of its stack where it was; the table then sends that one card on its
// way (a flight on the game's table, at once on a headless one).
class GreedySlotChoice {
public:
    // What only the table's views know. A busy card is one in flight, or the
    // one in the player's hand where the player may keep it; a busy slot is
    // one being animated. Either may be empty: nothing is busy.
    struct Busy {
        std::function<bool(const IElementStack&)> card;
        std::function<bool(const IRecipeSlot&)> slot;
    };
    // owner is the situation the card leaves, or null for a card from the table.
    using Send = std::function<void(const std::shared_ptr<IElementStack>& card, const TokenAndSlot& pair,
                                    SituationController* owner)>;

    // table holds the cards on the table. All must outlive this.
    GreedySlotChoice(const IElementStacksManager& table, const SituationsCatalogue& situations,
                     IRandomSource& random, Busy busy = {});

    // Sends one card into each pair that needs one, in the given order; returns
    // the pairs that needed a card and found none. Pairs that need nothing are
    // dropped.
    std::vector<TokenAndSlot> FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill,
                                                           const Send& send) const;

    // The pair's situation is live and running and its slot is live, idle,
    // empty and greedy.
    bool NeedsFilling(const TokenAndSlot& pair) const;
    // The stack is live, idle and fits the slot (its own element counted).
    bool CanPullCardToGreedySlot(const IElementStack* stack, const SlotSpecification* slot) const;
    // Every fitting card on the table, in the table's order.
    std::vector<std::shared_ptr<IElementStack>>
    FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) const;
    // The first fitting card of the table in a fresh random order, or null.
    std::shared_ptr<IElementStack>
    FindStackForSlotSpecificationOnTabletop(const SlotSpecification& slot) const;

    struct FoundInSituation {
        std::shared_ptr<IElementStack> card;
        SituationController* owner = nullptr;
    };
    // Searched in three rounds: every situation's results (the situations in
    // their order, each one's cards in a random order), then their starting
    // slots' cards in order, then the cards in their ongoing slots (the
    // situations in a random order, greedy slots skipped). Empty when no
    // card fits.
    FoundInSituation FindStackForSlotSpecificationInSituations(const SlotSpecification& slot) const;

private:
    std::shared_ptr<IElementStack> FirstPullable(const std::vector<std::shared_ptr<IElementStack>>& stacks,
                                                 const SlotSpecification& slot) const;

    const IElementStacksManager& _table;
    const SituationsCatalogue& _situations;
    IRandomSource& _random;
    Busy _busy;
};

} // namespace kestal
