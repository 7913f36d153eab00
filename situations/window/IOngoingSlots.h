#pragma once

#include "content/model/EndingFlavour.h"
#include "content/model/Recipe.h"
#include "situations/window/IWindowSlots.h"

namespace kestal {

// The ongoing body of a situation window: the running recipe's slot, its
// countdown, the frames of the cards it holds and the decks it draws from.
class IOngoingSlots : public IWindowSlots {
public:
    // The recipe's slot, when it has one.
    virtual void SetupSlot(const Recipe& recipe) = 0;
    virtual void ShowDeckEffects(const OrderedMap<int>& deckEffects) = 0;
    virtual void UpdateTime(float duration, float timeRemaining, EndingFlavour signalEndingFlavour) = 0;
    // One small frame per stored card.
    virtual void ShowStoredAspects(const ElementStacks& stacks) = 0;
    // An empty greedy slot, or none.
    virtual std::shared_ptr<IRecipeSlot> GetUnfilledGreedySlot() const = 0;
    // The slot back to its holder's place.
    virtual void SetSlotToPos() = 0;
};

} // namespace kestal
