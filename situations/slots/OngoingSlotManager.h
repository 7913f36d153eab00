#pragma once

#include "content/model/EndingFlavour.h"
#include "content/util/OrderedMap.h"
#include "framework/Ref.h"
#include "situations/slots/AbstractSlotsManager.h"

#include <vector>

namespace kestal {

namespace fw {
class Image;
class Text;
class UiRect;
} // namespace fw

class DeckEffectView;
class Recipe;

// What a running recipe shows in its window: its one slot (shown only when
// the recipe has one), the countdown, the cards it keeps in storage and the
// decks it draws from.
class OngoingSlotManager : public AbstractSlotsManager {
public:
    static constexpr const char* OngoingSlotName = "ongoing";
    // The part of the ring the countdown fills between its start and its end.
    static constexpr float FillStart = 0.055f;
    static constexpr float FillSpan = 0.89f;

    fw::Ref<fw::UiRect> slotHolder;
    fw::Ref<fw::Image> countdownBar;
    fw::Ref<fw::Text> countdownText;
    // The row the stored cards' frames go in.
    fw::Ref<fw::GameObject> storedCardsLayout;
    std::vector<fw::Ref<DeckEffectView>> deckEffectViews;

    // Builds the ongoing slot, without a specification until a recipe runs.
    void Initialise(SituationController& situationController) override;
    // Nothing while the slot is hidden, so nothing is dumped from it or lit in it.
    std::vector<RecipeSlot*> GetRecipeSlots() const override;
    RecipeSlot* OngoingSlot() const { return ongoingSlot.Get(); }

    // The recipe's first slot; without one the slot is hidden. A recipe
    // with more than one is logged and shows its first.
    void SetupSlot(const Recipe& recipe);
    // No recipe: the slot is hidden.
    virtual void DoReset();
    void SetSlotToPos();
    // The slot when it is greedy and empty.
    std::shared_ptr<IRecipeSlot> GetUnfilledGreedySlot() const;
    void UpdateTime(float duration, float timeRemaining, EndingFlavour flavour);
    // The slot's label and the time shown again in the current culture.
    void Relabel();
    // One frame per card (a stack of three shows three); hidden elements none.
    void ShowStoredAspects(const ElementStacks& stacks);
    // As many decks as there are views, in the map's order.
    void ShowDeckEffects(const OrderedMap<int>& deckEffects);

    // The share of the ring a countdown fills; a recipe with no time to run
    // is full rather than undefined.
    static float CountdownFill(float duration, float timeRemaining);

protected:
    void RespondToStackAdded(RecipeSlot& slot, std::shared_ptr<IElementStack> stack,
                             Context context) override;
    void RespondToStackRemoved(std::shared_ptr<IElementStack> stack, Context context) override;

private:
    void Updated() const;
    // Shown exactly when there is a specification.
    void ShowSlotFor(std::shared_ptr<SlotSpecification> specification);

    fw::Ref<RecipeSlot> ongoingSlot;
    // The countdown last shown, to write it again in another culture.
    float _shownDuration = 0;
    float _shownTimeRemaining = 0;
    EndingFlavour _shownFlavour = EndingFlavour::None;
};

} // namespace kestal
