#pragma once

#include "content/model/AspectsDictionary.h"
#include "seams/ISituationDetails.h"

#include <memory>
#include <string>

namespace kestal {

class SituationController;

// The slots of one body of a situation window (the starting slots, or the
// ongoing slot), as the window reaches them: what the cards in them are and
// which of them a dragged card would go in. The slot managers implement it.
class IWindowSlots {
public:
    virtual ~IWindowSlots() = default;

    virtual void Initialise(SituationController& controller) = 0;
    // Back to the body's state before any recipe or card.
    virtual void DoReset() = 0;
    // The live slots, in the order they were made.
    virtual RecipeSlots GetAllSlots() const = 0;
    // A new dictionary of the cards in the slots.
    virtual AspectsDictionary GetAspectsFromSlottedCards(bool includeElementAspects) const = 0;
    virtual ElementStacks GetStacksInSlots() const = 0;
    // While a card is dragged the slots that would take it glow; show false
    // puts every glow out.
    virtual void ShowDestinationsForStack(const IElementStack* stack, bool show) = 0;
    // Marks the cards of the slots that use their cards up.
    virtual void SetSlotConsumptions() = 0;

    // The one slot with that save path, or none.
    std::shared_ptr<IRecipeSlot> GetSlotBySaveLocationInfoPath(const std::string& path) const {
        for (const std::shared_ptr<IRecipeSlot>& slot : GetAllSlots()) {
            if (slot && slot->SaveLocationInfoPath() == path) {
                return slot;
            }
        }
        return nullptr;
    }
};

} // namespace kestal
