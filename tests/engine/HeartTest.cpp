/*
 * Drives the heart by hand, one beat or pass at a time, and reads the outcome from the situation
 * clocks, a card's remaining lifetime and the list of slots still to fill. The fixture's content
 * is in place before the table is set up; the tests then start situations from it and step the
 * heart. Where one situation deletes another or fails ahead of it, the order in which they are
 * made matters, because a pass is expected to reach the earlier one first. At normal speed a beat
 * passes 0.05 s, so a warmup of 1 lasts about twenty beats.
 */
#include "engine/SituationCreationCommand.h"
#include "tests/engine/SituationTableTest.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

// A verb "hoard" whose long recipe shows a greedy slot for "coin"; a verb
// "cull" whose recipes delete a "victim" situation, begin one, or fail; a
// "victim" verb with a long recipe.
class HeartTest : public SituationTableTest {
protected:
    void SetUp() override {
        content.AddElement("coin");
        Element& ember = content.AddElement("ember");
        ember.Lifetime = 30;
        content.AddVerb("hoard");
        content.AddVerb("cull");
        content.AddVerb("victim");
        Recipe& hoard = content.AddRecipe("hoard_long", "hoard");
        // About 2000 beats at normal speed, so the recipe is still ongoing, with its slot open,
        // after the 21 beats of the longest test that uses it.
        hoard.Warmup = 100;
        auto greedy = std::make_shared<SlotSpecification>("pocket");
        greedy->Required = {{"coin", 1}};
        greedy->Greedy = true;
        hoard.SlotSpecifications.push_back(greedy);
        Recipe& cull = content.AddRecipe("cull_soon", "cull");
        cull.Warmup = 1;
        cull.DeleteVerb = {{"victim", 1}};
        content.AddRecipe("victim_wait", "victim").Warmup = 50;
        Recipe& spawn = content.AddRecipe("spawn_soon", "cull");
        spawn.Warmup = 1;
        // Certain, additional and of another verb: the victim recipe joins the cull recipe instead
        // of replacing it, and opens a situation of its own.
        spawn.AlternativeRecipes.emplace_back("victim_wait", 100, true, std::nullopt);
        // Content may not mark a link additional: the conductor throws on it.
        Recipe& broken = content.AddRecipe("broken", "cull");
        broken.Warmup = 1;
        // The conductor looks for a link only after the recipe has executed, so this situation
        // beats normally for about twenty beats before it throws.
        broken.LinkedRecipes.emplace_back("victim_wait", 100, true, std::nullopt);
        SetUpTable();
    }

    static float TimeLeft(const FakeSituationFactory::MadeSituation& made) {
        return made.controller->SituationClock().TimeRemaining();
    }
    static bool SlotHoldsACard(const FakeSituationFactory::MadeSituation& made) {
        return !made.controller->GetOngoingStacks().empty();
    }
};

TEST_F(HeartTest, StartingSchedulesTheBeatAndStoppingPausesIt) {
    heart->StartBeatingWithDefaultValue();
    EXPECT_TRUE(heart->IsScheduled(Heart::METHODNAME_BEAT));
    EXPECT_FALSE(heart->IsPaused());
    heart->StopBeating();
    EXPECT_FALSE(heart->IsScheduled(Heart::METHODNAME_BEAT));
    EXPECT_TRUE(heart->IsPaused());
    heart->ResumeBeating();
    EXPECT_TRUE(heart->IsScheduled(Heart::METHODNAME_BEAT));
}

// Housekeeping, which moves cards into greedy slots, falls on beats 1, 21 and so on. The coin
// arrives just after beat 1, so it must lie on the table through beats 2 to 20 and be taken on
// beat 21.
TEST_F(HeartTest, TheFirstBeatAfterStartingHousekeepsThenEveryTwentieth) {
    auto hoard = MakeStarted("hoard_long");
    heart->StartBeatingWithDefaultValue();
    heart->Beat(); // begins nothing new, reports the empty slot, housekeeps: no coin yet
    ASSERT_EQ(heart->OutstandingSlotsToFill().size(), 1u);

    PutOnTable("coin");
    for (int beat = 2; beat < 21; ++beat) {
        heart->Beat();
        ASSERT_FALSE(SlotHoldsACard(hoard)) << "filled early, on beat " << beat;
    }
    heart->Beat();
    EXPECT_TRUE(SlotHoldsACard(hoard));
    EXPECT_TRUE(heart->OutstandingSlotsToFill().empty());
}

// Ten passes, five of them by zero time, each find the same empty slot. The list must still hold
// one request, or a single slot could claim several cards.
TEST_F(HeartTest, AGreedySlotReportedOnManyBeatsAndByNestedPassesIsHeldOnce) {
    MakeStarted("hoard_long");
    for (int beat = 0; beat < 5; ++beat) {
        heart->Beat();
        heart->AdvanceTime(0);
    }
    EXPECT_EQ(heart->OutstandingSlotsToFill().size(), 1u);
}

TEST_F(HeartTest, ARequestWhoseSituationIsGoneIsDropped) {
    auto hoard = MakeStarted("hoard_long");
    heart->Beat();
    ASSERT_EQ(heart->OutstandingSlotsToFill().size(), 1u);
    // No beat runs between retiring and the next check, so the request has to disappear from the
    // list without waiting for housekeeping.
    hoard.controller->Retire();
    EXPECT_TRUE(heart->OutstandingSlotsToFill().empty());
    PutOnTable("coin");
    heart->StartBeatingWithDefaultValue();
    heart->Beat(); // housekeeping must not send the coin to a retired situation
    EXPECT_EQ(table->TableStacks().GetCurrentElementQuantity("coin"), 1);
}

struct SpeedCase {
    GameSpeed speed;
    float secondsPerBeat;
};

class HeartSpeedTest : public HeartTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(HeartSpeedTest, EachBeatPassesItsSpeedsIntervalsToSituationsAndDecay) {
    auto hoard = MakeStarted("hoard_long");
    auto ember = PutOnTable("ember");
    // One beat at the starting speed comes first, so that the two readings below enclose just the
    // beat made at the speed under test.
    heart->Beat();
    const float timeBefore = TimeLeft(hoard);
    const float lifetimeBefore = ember->LifetimeRemaining();
    heart->SetGameSpeed(GetParam().speed);
    heart->Beat();
    EXPECT_NEAR(timeBefore - TimeLeft(hoard), GetParam().secondsPerBeat, 1e-4);
    EXPECT_NEAR(lifetimeBefore - ember->LifetimeRemaining(), GetParam().secondsPerBeat, 1e-4);
}

// Fast passes three times as much time in a beat as Normal: 0.15 s against 0.05 s.
INSTANTIATE_TEST_SUITE_P(Speeds, HeartSpeedTest,
                         ::testing::Values(SpeedCase{GameSpeed::Normal, 0.05f},
                                           SpeedCase{GameSpeed::Fast, 0.15f}));

// A pass of zero time still visits the situations and the cards, even when paused. The clock must
// be Ongoing afterwards while the warmup of 100 and the lifetime of 30 stay whole.
TEST_F(HeartTest, WhilePausedAdvancingByZeroMovesClocksButCountsNothingDown) {
    auto hoard = MakeStarted("hoard_long");
    auto ember = PutOnTable("ember");
    heart->StopBeating();
    heart->AdvanceTime(0);
    EXPECT_EQ(hoard.controller->SituationClock().State(), SituationState::Ongoing);
    EXPECT_FLOAT_EQ(TimeLeft(hoard), 100);
    EXPECT_FLOAT_EQ(ember->LifetimeRemaining(), 30);
}

TEST_F(HeartTest, ASituationMadeDuringABeatIsNotCountedDownInThatBeat) {
    MakeStarted("spawn_soon");
    ASSERT_TRUE(BeatUntil([&] { return factory->CountFor("victim") == 1; }));
    auto victim = factory->Last("victim");
    // Still the full warmup right after the beat that made it: the running pass must not pick up
    // situations added while it is under way.
    EXPECT_FLOAT_EQ(TimeLeft(victim), 50);
    // Two beats at most may go by before the victim starts to count down, and the first that
    // counts takes 50 to 49.95.
    ASSERT_TRUE(BeatUntil([&] { return TimeLeft(victim) < 50; }, 2));
    EXPECT_NEAR(TimeLeft(victim), 49.95f, 1e-4);
}

// The cull situation is made first, so the pass reaches it before the victim. The victim is then
// already retired when its own turn comes in that same pass.
TEST_F(HeartTest, ASituationDeletedByAnEarlierOneInTheSamePassIsNotAdvanced) {
    MakeStarted("cull_soon");
    auto victim = MakeStarted("victim_wait");
    float before = TimeLeft(victim);
    for (int beat = 0; beat < 100 && !victim.controller->IsRetired(); ++beat) {
        // Read anew before each beat, so that after the loop it holds the victim's time just
        // before the beat that deleted it. An equal reading afterwards shows that this beat took
        // nothing from it.
        before = TimeLeft(victim);
        heart->Beat();
    }
    ASSERT_TRUE(victim.controller->IsRetired());
    EXPECT_EQ(victim.window->retireCalls, 1);
    EXPECT_EQ(victim.token->retireCalls, 1);
    EXPECT_FLOAT_EQ(TimeLeft(victim), before);
    heart->Beat();
    EXPECT_FLOAT_EQ(TimeLeft(victim), before);
}

// Only the catalogue holds this victim: the pass that deletes it must keep
// it alive to the end of the pass, and let it go afterwards.
TEST_F(HeartTest, ASituationDeletedDuringAPassLivesToTheEndOfThePassAndIsThenReleased) {
    MakeStarted("cull_soon");
    std::weak_ptr<SituationController> victim;
    {
        // The shared pointer is local to this block. Once the block ends, the test has only a weak
        // pointer, which does not keep the controller alive.
        auto controller = std::make_shared<SituationController>(headless->services);
        controller->Initialise(SituationCreationCommand(compendium->GetVerbById("victim"),
                                                        compendium->GetRecipeById("victim_wait"),
                                                        SituationState::FreshlyStarted),
                               std::make_shared<FakeSituationAnchor>(),
                               std::make_shared<FakeSituationDetails>(compendium), *heart);
        victim = controller;
    }
    // Shows that the catalogue alone owns the victim now; without this check the wait for its
    // release could succeed before anything was deleted.
    ASSERT_FALSE(victim.expired());
    ASSERT_TRUE(BeatUntil([&] { return victim.expired(); }, 100));
    // One more pass after the release shows that the heart copes with the entry being gone. The
    // one situation left is the cull that did the deleting.
    heart->Beat();
    EXPECT_EQ(situations->GetRegisteredSituations().size(), 1u);
}

// The broken situation fails after about twenty beats, halfway through the forty. Exactly one
// error may be logged, so it must not fail again on the later beats.
TEST_F(HeartTest, OneSituationFailingItsBeatIsLoggedOnceAndTheOthersGoOn) {
    CapturedLog log;
    auto broken = MakeStarted("broken");
    auto victim = MakeStarted("victim_wait");
    const float before = TimeLeft(victim);
    for (int beat = 0; beat < 40; ++beat)
        heart->Beat();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.HasError("cull"));
    EXPECT_TRUE(log.HasError("broken"));
    // Forty beats pass about 2 s. Had the failure ended the passes for the others too, the victim
    // would have lost only about 1 s and would miss this bound.
    EXPECT_LT(TimeLeft(victim), before - 1.5f);
}

} // namespace
} // namespace kestal::test
