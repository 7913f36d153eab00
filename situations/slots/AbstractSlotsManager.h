#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/Context.h"
#include "content/model/SlotSpecification.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "seams/ISituationDetails.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

class RecipeSlot;
class SituationController;

// The slots of one body of a situation window: it builds them from the
// "RecipeSlot" template, hears when a card arrives in one or leaves it, and
// answers what the cards in them are.
class AbstractSlotsManager : public fw::Component {
public:
    // A wide label (the ongoing slot's) runs this much wider and this much
    // lower than a slot's own.
    static constexpr float WideLabelWidth = 1.5f;
    static constexpr float WideLabelHeight = 0.75f;

    // Takes the live slots the template already put under the manager.
    virtual void Initialise(SituationController& situationController);
    // The slots the manager reports, in the order they were made.
    virtual std::vector<RecipeSlot*> GetRecipeSlots() const;
    // The same, as the rules and the window reach them.
    RecipeSlots GetAllSlots() const;
    // The one slot with that save path, or none.
    std::shared_ptr<IRecipeSlot> GetSlotBySaveLocationInfoPath(const std::string& path) const;
    // A new dictionary of the cards in the slots, slot by slot.
    AspectsDictionary GetAspectsFromSlottedCards(bool includeElementAspects) const;
    ElementStacks GetStacksInSlots() const;

    // While a card is dragged: the slots that would take it glow, the rest
    // do not; show false puts every glow out.
    void ShowDestinationsForStack(const IElementStack* stack, bool show);
    // Marks the cards of the slots that use their cards up.
    void SetSlotConsumptions();
    // An empty, unhurried, not greedy slot that the card (not the drop zone) fits.
    static bool CanHighlightSlot(const RecipeSlot* slot, const IElementStack* stack);

protected:
    // A slot made under the manager and named "<name> - <specification id>"
    // (the name alone without a specification); none, logged, when the
    // template fails.
    virtual RecipeSlot* BuildSlot(const std::string& slotName,
                                  std::shared_ptr<SlotSpecification> specification, RecipeSlot* parentSlot,
                                  bool wideLabel);
    virtual void RespondToStackAdded(RecipeSlot& slot, std::shared_ptr<IElementStack> stack,
                                     Context context) = 0;
    virtual void RespondToStackRemoved(std::shared_ptr<IElementStack> stack, Context context) = 0;
    // The slot and its child slots go, their cards back to the table.
    virtual void ClearAndDestroySlot(RecipeSlot* slot, Context context);

    // The slot leaves the manager's list and is no longer heard.
    void Forget(RecipeSlot& slot);
    // Sends the card in the slot back to the table, out of the player's
    // hand if it is held, before the slot goes with everything under it.
    static void ReturnCardToTable(RecipeSlot& slot, Context context);
    // The owner, unless it is gone or retired.
    SituationController* Situation() const;

    std::vector<fw::Ref<RecipeSlot>> validSlots;

private:
    struct Subscription {
        fw::Ref<RecipeSlot> slot;
        fw::Connection dropped;
        fw::Connection removed;
    };

    void Subscribe(RecipeSlot& slot);

    std::weak_ptr<SituationController> _situationController;
    std::vector<Subscription> _subscriptions;
};

} // namespace kestal
