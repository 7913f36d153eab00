/*
 * Pairs greedy slot requests with cards, one request at a time. Each request is checked for need,
 * then offered the table's cards, and only if none fits those held by situations; a single test
 * decides whether a card may be taken. The chosen card is cut down to one and given to the
 * caller's send function, which does the moving. No record of past choices is kept here, so later
 * requests see earlier ones only through the state of cards and slots.
 */
#include "engine/GreedySlotChoice.h"

#include "engine/IElementStacksManager.h"
#include "engine/Shuffle.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"

namespace kestal {

GreedySlotChoice::GreedySlotChoice(const IElementStacksManager& table, const SituationsCatalogue& situations,
                                   IRandomSource& random, Busy busy)
    : _table(table), _situations(situations), _random(random), _busy(std::move(busy)) {}

std::vector<TokenAndSlot>
GreedySlotChoice::FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill,
                                               const Send& send) const {
    std::vector<TokenAndSlot> unfilled;
    for (const TokenAndSlot& pair : slotsToFill) {
        // Tested inside the loop, after earlier sends, so a slot listed twice is passed over the
        // second time if it is by then filled or busy.
        if (!NeedsFilling(pair))
            continue;
        // NeedsFilling has just established that the slot and its specification are not null.
        const SlotSpecification& slot = *pair.RecipeSlot->GoverningSlotSpecification();
        FoundInSituation found{FindStackForSlotSpecificationOnTabletop(slot), nullptr};
        if (!found.card)
            found = FindStackForSlotSpecificationInSituations(slot);
        if (!found.card) {
            unfilled.push_back(pair);
            continue;
        }
        // The found token travels; the rest of its stack stays behind.
        found.card->SplitAllButNCardsToNewStack(1, Context(Context::ActionSource::GreedySlot));
        // Before returning, send must move the card or make it count as busy; otherwise the next
        // request could find the same card again.
        send(found.card, pair, found.owner);
    }
    return unfilled;
}

bool GreedySlotChoice::NeedsFilling(const TokenAndSlot& pair) const {
    const SituationController* situation = pair.Token ? pair.Token->SituationController() : nullptr;
    if (!situation || situation->IsRetired() || !situation->IsOngoing())
        return false;
    const IRecipeSlot* recipeSlot = pair.RecipeSlot.get();
    // The callback is tested before it is called, because calling an empty std::function throws.
    if (!recipeSlot || recipeSlot->Defunct() || (_busy.slot && _busy.slot(*recipeSlot)) ||
        recipeSlot->GetElementStackInSlot())
        return false;
    const std::shared_ptr<SlotSpecification> specification = recipeSlot->GoverningSlotSpecification();
    return specification && specification->Greedy;
}

bool GreedySlotChoice::CanPullCardToGreedySlot(const IElementStack* stack,
                                               const SlotSpecification* slot) const {
    if (!slot || !stack || stack->Defunct() || (_busy.card && _busy.card(*stack)))
        return false;
    return slot->GetSlotMatchForAspects(stack->GetAspects(true)).MatchType == SlotMatchForAspectsType::Okay;
}

// The first fit wins, so the order of the list passed in decides the choice; callers shuffle
// beforehand where it should be random. Null entries are rejected by the test.
std::shared_ptr<IElementStack>
GreedySlotChoice::FirstPullable(const std::vector<std::shared_ptr<IElementStack>>& stacks,
                                const SlotSpecification& slot) const {
    for (const auto& stack : stacks)
        if (CanPullCardToGreedySlot(stack.get(), &slot))
            return stack;
    return nullptr;
}

std::vector<std::shared_ptr<IElementStack>>
GreedySlotChoice::FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) const {
    std::vector<std::shared_ptr<IElementStack>> fitting;
    for (const auto& stack : _table.GetStacks())
        if (CanPullCardToGreedySlot(stack.get(), &slot))
            fitting.push_back(stack);
    return fitting;
}

std::shared_ptr<IElementStack>
GreedySlotChoice::FindStackForSlotSpecificationOnTabletop(const SlotSpecification& slot) const {
    return FirstPullable(ShuffledByRandomKeys(_table.GetStacks(), _random), slot);
}

GreedySlotChoice::FoundInSituation
GreedySlotChoice::FindStackForSlotSpecificationInSituations(const SlotSpecification& slot) const {
    // This local list keeps the situations alive during the search only. The owner returned is a
    // raw pointer and does not extend its situation's life.
    const std::vector<std::shared_ptr<SituationController>> situations =
        _situations.GetRegisteredSituations();
    // Each round covers all situations before the next begins, so a result in the last situation
    // is preferred to a starting card in the first.
    for (const auto& situation : situations)
        if (auto card = FirstPullable(ShuffledByRandomKeys(situation->GetOutputStacks(), _random), slot))
            return {std::move(card), situation.get()};
    for (const auto& situation : situations)
        if (auto card = FirstPullable(situation->GetStartingStacks(), slot))
            return {std::move(card), situation.get()};
    for (const auto& situation : ShuffledByRandomKeys(situations, _random))
        for (const auto& ongoing : situation->GetOngoingSlots()) {
            const std::shared_ptr<SlotSpecification> specification = ongoing->GoverningSlotSpecification();
            // Without this, greedy slots could keep pulling the same card from one another.
            if (specification && specification->Greedy)
                continue;
            // An empty slot gives a null card, which the test turns down.
            if (auto card = ongoing->GetElementStackInSlot(); CanPullCardToGreedySlot(card.get(), &slot))
                return {std::move(card), situation.get()};
        }
    return {};
}

} // namespace kestal
