/*
 * Checks how the greedy slots of running situations get cards: which slots need one, which card is
 * chosen and what is handed to the send callback. The fixture starts one such situation, and the
 * tests arrange cards on the table or in other situations around it. A fill tries the table's
 * cards in shuffled order, while a separate search covers cards lying in situations. The choice
 * picks a card and splits its stack; placing it is left to the callback, which here only records.
 */
#include "engine/GreedySlotChoice.h"

#include "tests/engine/SituationTableTest.h"
#include "tests/support/ScriptedRandomSource.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

// "hoard" runs with a greedy slot wanting "metal"; "tend" runs with an open
// slot; "sort" waits with an open starting slot. Coins are metal, pebbles not.
class GreedySlotChoiceTest : public SituationTableTest {
protected:
    void SetUp() override {
        content.AddAspect("metal");
        content.AddElement("coin", {{"metal", 1}});
        content.AddElement("pebble");
        auto pocket = std::make_shared<SlotSpecification>("pocket");
        pocket->Required = {{"metal", 1}};
        pocket->Greedy = true;
        content.AddVerb("hoard");
        Recipe& hoard = content.AddRecipe("hoard_long", "hoard");
        hoard.Warmup = 100;
        hoard.SlotSpecifications.push_back(pocket);
        content.AddVerb("tend");
        Recipe& tend = content.AddRecipe("tend_long", "tend");
        tend.Warmup = 100;
        tend.SlotSpecifications.push_back(std::make_shared<SlotSpecification>("hand"));
        content.AddVerb("sort").SetPrimarySlotSpecification(std::make_shared<SlotSpecification>("tray"));
        SetUpTable();
        hoard_ = MakeStarted("hoard_long");
    }

    // The random source is the fixture's, so keys queued before a fill decide its order. An empty
    // Busy marks nothing as busy; its first predicate is asked about cards, its second about
    // slots.
    GreedySlotChoice Choice(GreedySlotChoice::Busy busy = {}) {
        return GreedySlotChoice(table->TableStacks(), *situations, random, std::move(busy));
    }
    static TokenAndSlot Pocket(const FakeSituationFactory::MadeSituation& made) {
        // front() needs at least one ongoing slot, so pass only situations started on a recipe
        // that has one.
        return {made.token, made.controller->GetOngoingSlots().front()};
    }
    // Fills with a send that only records what went where.
    std::vector<TokenAndSlot> Fill(const GreedySlotChoice& choice, const std::vector<TokenAndSlot>& pairs) {
        return choice.FillTheseSlotsWithFreeStacks(pairs,
                                                   [&](const std::shared_ptr<IElementStack>& card,
                                                       const TokenAndSlot& pair, SituationController* owner) {
                                                       sent.push_back({card, pair, owner});
                                                   });
    }

    struct Sent {
        std::shared_ptr<IElementStack> card;
        TokenAndSlot pair;
        // Null when the card came from the table.
        SituationController* owner;
    };
    std::vector<Sent> sent;
    ScriptedRandomSource random;
    FakeSituationFactory::MadeSituation hoard_;
};

TEST_F(GreedySlotChoiceTest, OnlyARunningSituationsLiveIdleEmptyGreedySlotNeedsACard) {
    const TokenAndSlot pocket = Pocket(hoard_);
    EXPECT_TRUE(Choice().NeedsFilling(pocket));
    EXPECT_FALSE(Choice({{}, [](const IRecipeSlot&) { return true; }}).NeedsFilling(pocket))
        << "being animated";
    EXPECT_FALSE(Choice().NeedsFilling({nullptr, pocket.RecipeSlot}));
    EXPECT_FALSE(Choice().NeedsFilling({pocket.Token, nullptr}));

    auto tend = MakeStarted("tend_long");
    EXPECT_FALSE(Choice().NeedsFilling(Pocket(tend))) << "not greedy";

    pocket.RecipeSlot->AcceptStack(headless->Card("coin"), Context(Context::ActionSource::Unknown));
    EXPECT_FALSE(Choice().NeedsFilling(pocket)) << "holds a card";

    // The first pocket now holds a coin, so each further case needs a fresh situation whose slot
    // fails for one reason only.
    auto other = MakeStarted("hoard_long");
    other.controller->GetOngoingSlots().front()->SetDefunct(true);
    EXPECT_FALSE(Choice().NeedsFilling(Pocket(other))) << "defunct slot";

    auto retired = MakeStarted("hoard_long");
    // The pair is taken while the situation still runs, here and in the halted case, so the check
    // has to notice for itself that the situation has ended.
    const TokenAndSlot retiredPocket = Pocket(retired);
    retired.controller->Retire();
    EXPECT_FALSE(Choice().NeedsFilling(retiredPocket));

    auto halted = MakeStarted("hoard_long");
    const TokenAndSlot haltedPocket = Pocket(halted);
    halted.controller->Halt();
    EXPECT_FALSE(Choice().NeedsFilling(haltedPocket)) << "no longer running";
}

TEST_F(GreedySlotChoiceTest, OneCardOfAFittingStackOnTheTableGoesAndTheRestStays) {
    PutOnTable("pebble", 1);
    auto coins = PutOnTable("coin", 3);
    EXPECT_TRUE(Fill(Choice(), {Pocket(hoard_)}).empty());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].card, coins);
    EXPECT_EQ(sent[0].owner, nullptr);
    // The stack passed on is the original, cut down to 1 card; the other 2 were split into a new
    // stack. The count stays 3 because this send never moves the card off the table.
    EXPECT_EQ(coins->Quantity(), 1);
    EXPECT_EQ(table->TableStacks().GetCurrentElementQuantity("coin"), 3) << "two stay, one waits to fly";
}

TEST_F(GreedySlotChoiceTest, TheTablesCardsAreTriedInAFreshRandomOrder) {
    PutOnTable("coin");
    auto second = PutOnTable("coin");
    // The first coin gets key 9 and the second 2; the lowest key is tried first, so the second
    // coin goes.
    random.QueueKeys({9, 2});
    Fill(Choice(), {Pocket(hoard_)});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].card, second);
}

TEST_F(GreedySlotChoiceTest, ABusyCardIsLeftAloneAndTheUnservedSlotIsReturned) {
    auto held = PutOnTable("coin");
    const auto busy = Choice({[&](const IElementStack& stack) { return &stack == held.get(); }, {}});
    EXPECT_FALSE(busy.CanPullCardToGreedySlot(
        held.get(), hoard_.controller->GetOngoingSlots().front()->GoverningSlotSpecification().get()));
    // An unserved pair comes back and the callback is never run, so the caller knows which slots
    // still want a card.
    const std::vector<TokenAndSlot> unfilled = Fill(busy, {Pocket(hoard_)});
    ASSERT_EQ(unfilled.size(), 1u);
    EXPECT_TRUE(unfilled[0].SameAs(Pocket(hoard_)));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GreedySlotChoiceTest, APairNeedingNothingIsDroppedFromTheResult) {
    auto tend = MakeStarted("tend_long");
    // An empty result therefore doesn't prove that a card was sent: a slot with no need is left
    // out as well.
    EXPECT_TRUE(Fill(Choice(), {Pocket(tend)}).empty());
    EXPECT_TRUE(sent.empty());
}

// Results of every situation first, then starting slots, then open ongoing
// slots; another situation's greedy slot keeps its card.
TEST_F(GreedySlotChoiceTest, WithNothingOnTheTableSituationsAreSearchedResultsStartingThenOngoing) {
    // This coin fits but sits in another greedy slot, so no search below may return it.
    auto other = MakeStarted("hoard_long");
    other.controller->GetOngoingSlots().front()->AcceptStack(headless->Card("coin"),
                                                             Context(Context::ActionSource::Unknown));
    auto tend = MakeStarted("tend_long");
    auto inTendsHand = headless->Card("coin");
    tend.controller->GetOngoingSlots().front()->AcceptStack(inTendsHand,
                                                            Context(Context::ActionSource::Unknown));
    auto sort = MakeUnstarted("sort");
    auto onSortsTray = headless->Card("coin");
    sort.window->Slot(sort.window->PrimarySlot(), onSortsTray);
    // Made last, with its coin behind a pebble, yet found first: the kind of place decides before
    // the order of situations, and cards that don't fit are passed over.
    auto done = MakeStarted("tend_long");
    auto result = headless->Card("coin");
    done.window->SetOutput({headless->Card("pebble"), result});

    const GreedySlotChoice choice = Choice();
    const SlotSpecification& pocket =
        *hoard_.controller->GetOngoingSlots().front()->GoverningSlotSpecification();
    GreedySlotChoice::FoundInSituation found = choice.FindStackForSlotSpecificationInSituations(pocket);
    EXPECT_EQ(found.card, result);
    EXPECT_EQ(found.owner, done.controller.get());

    // Retiring each find exposes the next place in the order.
    result->Retire(CardVFX::None);
    found = choice.FindStackForSlotSpecificationInSituations(pocket);
    EXPECT_EQ(found.card, onSortsTray);
    EXPECT_EQ(found.owner, sort.controller.get());

    onSortsTray->Retire(CardVFX::None);
    found = choice.FindStackForSlotSpecificationInSituations(pocket);
    EXPECT_EQ(found.card, inTendsHand);
    EXPECT_EQ(found.owner, tend.controller.get());

    inTendsHand->Retire(CardVFX::None);
    EXPECT_EQ(choice.FindStackForSlotSpecificationInSituations(pocket).card, nullptr);
}

TEST_F(GreedySlotChoiceTest, TheHeadlessTableLandsTheCardInTheSlotAtOnce) {
    auto coins = PutOnTable("coin", 2);
    EXPECT_TRUE(table->FillTheseSlotsWithFreeStacks({Pocket(hoard_)}).empty());
    // The slot receives the very stack that was on the table, reduced to 1, while the card split
    // off stays behind. The card lands within the call, so no greedy animation is left active.
    EXPECT_EQ(hoard_.controller->GetOngoingStacks(), (ElementStacks{coins}));
    EXPECT_EQ(table->TableStacks().GetCurrentElementQuantity("coin"), 1);
    EXPECT_FALSE(hoard_.controller->GreedyAnimIsActive());
}

} // namespace
} // namespace kestal::test
