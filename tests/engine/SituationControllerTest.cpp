/*
 * Plays situations through their controllers on a test table and checks where the cards, clock
 * states, saved values and new situations end up. SetUp writes the recipes and then builds the
 * table; a test starts a situation, stores or drops cards, and beats the heart until a state or a
 * count is reached. Situations that the play itself creates are found again through the factory by
 * their verb, with controller, window and token at hand. A second fixture swaps in a notifier that
 * looks at the situation in the middle of a prediction.
 */
#include "content/services/Registry.h"
#include "content/services/SaveConstants.h"
#include "tests/engine/SituationTableTest.h"
#include "tests/support/CapturedLog.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace kestal::test {
namespace {

// Content for one situation's rules: "sort" runs an additional alternative
// in a verb of its own that takes "shard" cards along; "tend" has an
// ongoing slot; "hoard" a greedy one; "bloom" makes fresh "seed" cards, and
// "seed" and "root" both induce "sprout"; "drift" has a verb the content
// lacks, so its situation is transient; "watch" turns into the grand "omen",
// which burns an image, once a "nightmare" card is stored.
class SituationControllerTest : public SituationTableTest {
protected:
    // The recipes are completed before SetUpTable at the end, so the table starts from full
    // content. A Warmup of 1 lets a situation execute within a few beats, while 10 keeps it
    // ongoing long enough for a test to act on it.
    void SetUp() override {
        content.AddAspect("glint");
        content.AddAspect("green");
        content.AddElement("shard", {{"glint", 1}});
        content.AddElement("ash");
        content.AddElement("seed").Induces.emplace_back("sprout", 100, false, std::nullopt);
        content.AddElement("root").Induces.emplace_back("sprout", 100, false, std::nullopt);
        content.AddRecipe("sprout", "grow").Warmup = 5;
        // "sift" and "grow" are recipe verbs too but are not added here, so their situations run
        // on verbs the content lacks, as "drift" does.
        for (const char* verb : {"sort", "tend", "hoard", "bloom"})
            content.AddVerb(verb);

        Recipe& sort = content.AddRecipe("sort_a", "sort");
        sort.Warmup = 1;
        // A "shard" has "glint" at level 1 and so passes this filter; of three stored shards, two
        // would go along. The expulsion test puts its own filter and limit in place of these.
        sort.AlternativeRecipes.emplace_back("sift", 100, true, Expulsion{{{"glint", 1}}, 2});
        Recipe& sift = content.AddRecipe("sift", "sift");
        sift.Warmup = 1;
        sift.Effects = {{"ash", "1"}};

        auto open = std::make_shared<SlotSpecification>("hand");
        Recipe& tend = content.AddRecipe("tend_a", "tend");
        tend.Warmup = 10;
        tend.SlotSpecifications.push_back(open);

        auto greedy = std::make_shared<SlotSpecification>("pocket");
        greedy->Greedy = true;
        Recipe& hoard = content.AddRecipe("hoard_a", "hoard");
        hoard.Warmup = 10;
        hoard.SlotSpecifications.push_back(greedy);

        Recipe& bloom = content.AddRecipe("bloom_a", "bloom");
        bloom.Warmup = 1;
        bloom.Effects = {{"seed", "1"}};

        content.AddRecipe("drift_a", "drift").Warmup = 1;

        content.AddAspect("dread");
        content.AddElement("nightmare", {{"dread", 1}});
        content.AddVerb("watch");
        Recipe& watch = content.AddRecipe("watch_a", "watch");
        watch.Warmup = 10;
        // Not an additional alternative, unlike "sift": "omen" has the same verb and takes over
        // the running situation. It needs "dread" at 1, which one stored "nightmare" supplies.
        watch.AlternativeRecipes.emplace_back("omen", 100, false, std::nullopt);
        Recipe& omen = content.AddRecipe("omen", "watch");
        omen.Label = "An Omen";
        omen.Requirements = {{"dread", "1"}};
        omen.BurnImage = "ashes";
        omen.SignalEndingFlavour = EndingFlavour::Grand;
        SetUpTable();
    }

    // Stacks that were on the table, now in the situation's storage.
    void Store(const FakeSituationFactory::MadeSituation& situation, const std::string& elementId, int stacks,
               std::shared_ptr<Source> source = Source::Fresh()) {
        // Each card goes down as a stack of its own with quantity 1, so asking for three gives
        // three stacks that can be expelled one by one. The source matters later: cards stored as
        // Existing lie face up among the results and can induce, while fresh ones made by a recipe
        // do not.
        ElementStacks cards;
        for (int i = 0; i < stacks; ++i)
            cards.push_back(PutOnTable(elementId, 1, source));
        situation.controller->StoreStacks(cards);
    }

    bool RunUntil(const FakeSituationFactory::MadeSituation& situation, SituationState state) {
        // False means the state was not reached, so callers assert on the result before they look
        // at the situation.
        return BeatUntil([&] { return situation.controller->SituationClock().State() == state; });
    }
};

// One filter and limit, tried against three stored shards. The expected number is the smaller of
// the limit and the matching cards.
struct ExpulsionCase {
    const char* name;
    std::string filterAspect;
    int limit;
    int expectedTaken;
};

class SituationExpulsionTest : public SituationControllerTest,
                               public ::testing::WithParamInterface<ExpulsionCase> {};

TEST_P(SituationExpulsionTest, AnAdditionalAlternativeOfAnotherVerbTakesTheFirstMatchingCardsUpToItsLimit) {
    // Replaced before the situation starts, so its whole run sees this case's filter and limit.
    compendium->GetRecipeById("sort_a")->AlternativeRecipes.front().SetExpulsion(
        Expulsion{{{GetParam().filterAspect, 1}}, GetParam().limit});
    auto sort = MakeStarted("sort_a");
    Store(sort, "shard", 3);
    // Remembered before the first beat, while all three are still in storage. The loop below
    // compares pointers, so the same stacks must have moved, not copies of them.
    const auto shards = sort.controller->GetStoredStacks();

    ASSERT_TRUE(BeatUntil([&] { return factory->CountFor("sift") == 1; }));
    const auto taken = factory->Last("sift").controller->GetStoredStacks();
    // Stops the test on a wrong number, because the loop uses the size of this list to index the
    // three remembered shards.
    ASSERT_EQ(static_cast<int>(taken.size()), GetParam().expectedTaken);
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i], shards[i]) << "taken in storage order";
    // What stays behind is stored, or already among the results if the
    // situation has completed meanwhile.
    EXPECT_EQ(sort.window->GetStorageStacksManager().GetCurrentElementQuantity("shard") +
                  sort.window->GetResultsStacksManager().GetCurrentElementQuantity("shard"),
              3 - GetParam().expectedTaken);
    // The alternative runs in its own situation: nothing of it happens here.
    EXPECT_EQ(character->GetExecutionsCount("sift"), 0);
    // Beating stopped once the new situation existed. "sort_a" has executed by then, while "sift"
    // still has its own Warmup to run and is counted later, in its own situation.
    EXPECT_EQ(character->GetExecutionsCount("sort_a"), 1);
    EXPECT_EQ(sort.window->GetStorageStacksManager().GetCurrentElementQuantity("ash"), 0);
}

// With "glint" all three shards match, so limits of 2 and 0 take 2 and 0. No shard has "green", so
// a limit of 2 still takes 0.
INSTANTIATE_TEST_SUITE_P(Limits, SituationExpulsionTest,
                         ::testing::Values(ExpulsionCase{"LimitBelowMatches", "glint", 2, 2},
                                           ExpulsionCase{"LimitZero", "glint", 0, 0},
                                           ExpulsionCase{"FilterMatchesNothing", "green", 2, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SituationControllerTest, TheNewSituationRunsTheExpelledRecipesEffectsAndCountsItsExecution) {
    auto sort = MakeStarted("sort_a");
    ASSERT_TRUE(BeatUntil([&] { return character->GetExecutionsCount("sift") == 1; }));
    // Read on the beat that executes the recipe: the new card is in storage then, and moves to the
    // results when the situation completes.
    EXPECT_EQ(factory->Last("sift").window->GetStorageStacksManager().GetCurrentElementQuantity("ash"), 1);
}

// The registry is for the scene's start-up: once the table is built, the
// heart and the situations use only what they were given. (Card containers
// still join the stacks catalogue through it.)
TEST_F(SituationControllerTest, PlayLooksNoServiceUp) {
    auto sort = MakeStarted("sort_a");
    Store(sort, "shard", 1);
    auto bloom = MakeStarted("bloom_a");
    Store(bloom, "root", 1, Source::Existing());
    // Both situations are already running when the services go. The beats that follow still have
    // to expel a card, create two situations, run effects and induce a recipe, with nothing but
    // the stacks catalogue left to look up.
    Registry::ResetForTests();
    Registry().Register<StackManagersCatalogue>(catalogue);

    // "grow" comes from the face-up "root" in the results of "bloom", and the execution of "sift"
    // from the alternative of "sort"; waiting for both covers the two ways a situation starts
    // another.
    ASSERT_TRUE(BeatUntil(
        [&] { return factory->CountFor("grow") == 1 && character->GetExecutionsCount("sift") == 1; }));
    EXPECT_EQ(factory->Last("sift").window->GetStorageStacksManager().GetCurrentElementQuantity("ash"), 1);
    EXPECT_EQ(factory->Last("sift").window->GetStorageStacksManager().GetCurrentElementQuantity("shard"), 1);
}

TEST_F(SituationControllerTest, HaltingAnOngoingSituationCompletesItWithItsSlottedCardsInTheResults) {
    auto tend = MakeStarted("tend_a");
    Store(tend, "ash", 1);
    const auto hand = tend.controller->GetOngoingSlots().front();
    hand->AcceptStack(PutOnTable("shard"), Context(Context::ActionSource::PlayerDrag));

    // No beat is needed: Halt completes the situation at once, although most of its Warmup of 10
    // is left. The stored "ash" and the slotted "shard" must both reach the results, or a halt
    // would lose the player's cards.
    tend.controller->Halt();
    EXPECT_EQ(tend.controller->SituationClock().State(), SituationState::Complete);
    EXPECT_EQ(tend.window->GetResultsStacksManager().GetCurrentElementQuantity("ash"), 1);
    EXPECT_EQ(tend.window->GetResultsStacksManager().GetCurrentElementQuantity("shard"), 1);
    EXPECT_EQ(tend.token->completeDisplays, 1);
}

TEST_F(SituationControllerTest, HaltingAnUnstartedSituationLeavesItsClockAlone) {
    auto sort = MakeUnstarted("sort");
    sort.controller->Halt();
    EXPECT_EQ(sort.controller->SituationClock().State(), SituationState::Unstarted);
    EXPECT_EQ(sort.token->completeDisplays, 0);
}

TEST_F(SituationControllerTest, ResettingATransientSituationRetiresItsTokenAndWindowOnce) {
    auto drift = MakeStarted("drift_a");
    ASSERT_TRUE(drift.token->IsTransient());
    ASSERT_TRUE(RunUntil(drift, SituationState::Complete));
    // The second call finds the situation already retired and must do nothing more, which is why
    // both retire counts stay at 1. The catalogue must have let go of it as well.
    drift.controller->ResetSituation();
    drift.controller->ResetSituation();
    EXPECT_TRUE(drift.controller->IsRetired());
    EXPECT_EQ(drift.token->retireCalls, 1);
    EXPECT_EQ(drift.window->retireCalls, 1);
    EXPECT_TRUE(situations->GetRegisteredSituations().empty());
}

TEST_F(SituationControllerTest, OnlyFaceUpResultsAndTheRecipesAspectsInduce) {
    auto bloom = MakeStarted("bloom_a");
    ASSERT_TRUE(RunUntil(bloom, SituationState::Complete));
    EXPECT_EQ(factory->CountFor("grow"), 0) << "the fresh seed lies face down among the results";

    // The second run makes a face-down "seed" of its own as well. The count covers both runs, so 1
    // means that the "root" alone induced; had the seed done so too, it would be higher.
    auto again = MakeStarted("bloom_a");
    Store(again, "root", 1, Source::Existing());
    ASSERT_TRUE(RunUntil(again, SituationState::Complete));
    EXPECT_EQ(factory->CountFor("grow"), 1) << "the root came from the table and lies face up";
    EXPECT_EQ(factory->Last("grow").controller->SituationClock().RecipeId(), "sprout");
}

TEST_F(SituationControllerTest, AnUnstartedEmptySituationSavesItsWindowVerbAndClockButNoCards) {
    auto sort = MakeUnstarted("sort");
    const SituationSaveData data = sort.controller->GetSaveData();
    // Keys are gathered in the order they were saved and compared as a list, so the test fixes
    // their order as well as their presence. There is no recipe id among them, since the situation
    // has none yet.
    std::vector<std::string> keys;
    for (const auto& [key, _] : data)
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  SaveConstants::SAVE_SITUATION_WINDOW_OPEN, SaveConstants::SAVE_SITUATION_WINDOW_X,
                  SaveConstants::SAVE_SITUATION_WINDOW_Y, SaveConstants::SAVE_SITUATION_WINDOW_Z,
                  SaveConstants::SAVE_VERBID, SaveConstants::SAVE_TITLE, SaveConstants::SAVE_SITUATIONSTATE,
                  SaveConstants::SAVE_TIMEREMAINING, SaveConstants::SAVE_COMPLETIONCOUNT}));
    EXPECT_EQ(std::get<std::string>(*data.Find(SaveConstants::SAVE_VERBID)), "sort");
    EXPECT_EQ(std::get<std::string>(*data.Find(SaveConstants::SAVE_SITUATIONSTATE)), "Unstarted");
}

TEST_F(SituationControllerTest, ARunningSituationSavesItsRecipeAndCards) {
    auto tend = MakeStarted("tend_a");
    Store(tend, "ash", 1);
    const SituationSaveData data = tend.controller->GetSaveData();
    EXPECT_EQ(std::get<std::string>(*data.Find(SaveConstants::SAVE_RECIPEID)), "tend_a");
    ASSERT_NE(data.Find(SaveConstants::SAVE_SITUATIONSTOREDELEMENTS), nullptr);
    EXPECT_EQ(std::get<ElementStacks>(*data.Find(SaveConstants::SAVE_SITUATIONSTOREDELEMENTS)).size(), 1u);
    // Without results the key is left out altogether, rather than saved with an empty list; a
    // reader has to expect null from Find.
    EXPECT_EQ(data.Find(SaveConstants::SAVE_SITUATIONOUTPUTSTACKS), nullptr);
}

TEST_F(SituationControllerTest, ACardDroppedOnAClosedUnstartedTokenGoesIntoThePrimarySlotAlone) {
    auto sort = MakeUnstarted("sort");
    // A stack of 3 is dropped, and the slot takes a single card: 1 goes into the slot and 2 stay
    // on the table.
    auto shards = PutOnTable("shard", 3);
    ASSERT_TRUE(sort.controller->CanAcceptStackWhenClosed(*shards));
    EXPECT_TRUE(sort.controller->PushDraggedStackIntoToken(shards));
    EXPECT_EQ(sort.controller->GetStartingStacks().size(), 1u);
    EXPECT_EQ(sort.controller->GetStartingStacks().front()->Quantity(), 1);
    EXPECT_EQ(table->TableStacks().GetCurrentElementQuantity("shard"), 2);
}

TEST_F(SituationControllerTest, ACardDroppedOnAnOngoingTokenReplacesTheCardInItsFirstSlot) {
    auto tend = MakeStarted("tend_a");
    const auto hand = tend.controller->GetOngoingSlots().front();
    auto first = PutOnTable("ash");
    ASSERT_TRUE(tend.controller->PushDraggedStackIntoToken(first));
    ASSERT_EQ(hand->GetElementStackInSlot(), first);

    // The slot is full now. The drop is still accepted, and the earlier card has to go back to the
    // table instead of being destroyed or left in the slot.
    auto second = PutOnTable("shard");
    EXPECT_TRUE(tend.controller->PushDraggedStackIntoToken(second));
    EXPECT_EQ(hand->GetElementStackInSlot(), second);
    EXPECT_EQ(table->TableStacks().GetCurrentElementQuantity("ash"), 1)
        << "the card it replaced is back on the table";
}

TEST_F(SituationControllerTest, AGreedyFirstSlotAndACompletedSituationRefuseDrops) {
    auto hoard = MakeStarted("hoard_a");
    auto card = PutOnTable("ash");
    // The greedy slot is empty, so it is refused for being greedy and not for being full. The
    // query and the push must agree, here and for the completed situation below.
    EXPECT_FALSE(hoard.controller->CanAcceptStackWhenClosed(*card));
    EXPECT_FALSE(hoard.controller->PushDraggedStackIntoToken(card));

    auto drift = MakeStarted("drift_a");
    ASSERT_TRUE(RunUntil(drift, SituationState::Complete));
    EXPECT_FALSE(drift.controller->CanAcceptStackWhenClosed(*card));
    EXPECT_FALSE(drift.controller->PushDraggedStackIntoToken(card));
    EXPECT_FALSE(drift.controller->PushDraggedStackIntoToken(nullptr));
}

TEST_F(SituationControllerTest, OverridingTheRecipeKeepsStateAndTimeAndRefusesUnknownIds) {
    CapturedLog log;
    auto tend = MakeStarted("tend_a");
    // Both recipes have a Warmup of 10, so without time run off, a clock restarted by the override
    // would look the same as one left alone.
    heart->Beat();
    const float left = tend.controller->SituationClock().TimeRemaining();
    tend.controller->OverrideCurrentRecipe("no_such_recipe");
    EXPECT_TRUE(log.HasInfo("Can't override with recipe id no_such_recipe because it ain't."));
    EXPECT_EQ(tend.controller->SituationClock().RecipeId(), "tend_a");

    tend.controller->OverrideCurrentRecipe("hoard_a");
    EXPECT_EQ(tend.controller->SituationClock().RecipeId(), "hoard_a");
    EXPECT_EQ(tend.controller->SituationClock().State(), SituationState::Ongoing);
    EXPECT_FLOAT_EQ(tend.controller->SituationClock().TimeRemaining(), left);

    // Before the start the override sets the recipe but does not set the clock going.
    auto sort = MakeUnstarted("sort");
    sort.controller->OverrideCurrentRecipe("sort_a");
    EXPECT_EQ(sort.controller->SituationClock().State(), SituationState::Unstarted);
    EXPECT_EQ(sort.controller->SituationClock().RecipeId(), "sort_a");
}

// Notes, when an image is burnt, what the situation had done before it.
class BurnWitness : public FakeNotifier {
public:
    // The base records the burn first, then the situation is observed while the prediction is
    // still under way. observe must be set before a burn happens, since calling an empty
    // std::function throws.
    void ShowImageBurn(const std::string& spriteName, DraggableToken* token, float duration, float scale,
                       ImageLayoutConfig layout) override {
        FakeNotifier::ShowImageBurn(spriteName, token, duration, scale, layout);
        seenAtBurn = observe();
    }

    std::function<std::string()> observe;
    std::string seenAtBurn;
};

class SituationPredictionTest : public SituationControllerTest {
protected:
    // Done in the constructor because it runs before SetUp, which builds the table; a later swap
    // could leave the old notifier in use.
    SituationPredictionTest() { notifier = witness; }

    std::shared_ptr<BurnWitness> witness = std::make_shared<BurnWitness>();
};

TEST_F(SituationPredictionTest, ChangedStorageSetsTheFlavourAndBurnsBeforeSignallingDoomAndShowingTheText) {
    auto watch = MakeStarted("watch_a");
    const auto dooms = [&] { return std::ranges::count(table->calls, std::string("doom")); };
    // Captures the test's local variables by reference, so it may be called only while this test's
    // body runs.
    witness->observe = [&] {
        return "flavour " +
               std::to_string(static_cast<int>(watch.controller->CurrentEndingFlavourToSignal())) +
               ", dooms " + std::to_string(dooms()) + ", title " + watch.window->Title();
    };
    const std::string titleBefore = watch.window->Title();
    ASSERT_EQ(dooms(), 0);

    // Storing the card brings "dread" to 1, which "omen" requires; the update call then makes the
    // controller predict afresh.
    watch.controller->StoreStacks({PutOnTable("nightmare")});
    watch.controller->OngoingSlotsOrStorageUpdated();

    EXPECT_EQ(witness->imageBurns, std::vector<std::string>{"ashes"});
    // At the burn the flavour is already Grand, but no doom has been signalled and the window
    // still has its old title. The two checks after this one show that both follow.
    EXPECT_EQ(witness->seenAtBurn, "flavour " + std::to_string(static_cast<int>(EndingFlavour::Grand)) +
                                       ", dooms 0, title " + titleBefore);
    EXPECT_EQ(dooms(), 1);
    EXPECT_EQ(watch.window->Title(), "An Omen");
}

} // namespace
} // namespace kestal::test
