/*
 * Steps a situation's clock through its states and checks what it tells its subscriber, what
 * sounds it plays and how much time it counts. A started recipe begins on the first step, executes
 * on a step that finds its time used up, and on the step after that either completes or begins a
 * linked recipe. A scripted conductor decides what executes and what follows, and a recording
 * subscriber keeps the notices in order as plain strings. Because one list holds all the notices,
 * the tests can check order and absence as well as content.
 */
#include "engine/SituationClock.h"

#include "engine/SoundEffects.h"
#include "tests/support/RecordingSfxPlayer.h"
#include "tests/support/StaticServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Label and description are made from the id, so a test can spell out the expected note text
// without setting it.
std::shared_ptr<Recipe> MakeRecipe(const std::string& id, int warmup, const std::string& actionId = "study") {
    auto recipe = std::make_shared<Recipe>();
    recipe->Id = id;
    recipe->Label = id + " label";
    recipe->Description = id + " description";
    recipe->Warmup = warmup;
    recipe->ActionId = actionId;
    return recipe;
}

// Executes what it is told and links to what it is told.
class ScriptedConductor : public IRecipeConductor {
public:
    // Null until a test sets it, in which case the clock finds nothing to go on to and completes.
    std::shared_ptr<Recipe> GetLinkedRecipe(const Recipe&) override { return linked; }
    std::vector<RecipeExecutionCommand>
    GetActualRecipesToExecute(const std::shared_ptr<Recipe>& recipe) override {
        // With nothing scripted, the recipe simply executes as itself, which is what most of the
        // tests want.
        if (executions.empty())
            return {RecipeExecutionCommand(recipe, std::nullopt)};
        return executions;
    }
    RecipePrediction GetRecipePrediction(const Recipe& recipe) override {
        RecipePrediction prediction;
        prediction.Title = recipe.Label;
        return prediction;
    }

    std::shared_ptr<Recipe> linked;
    std::vector<RecipeExecutionCommand> executions;
};

// Writes each notice down as one string, so a whole exchange can be compared at once.
class RecordingSubscriber : public ISituationSubscriber {
public:
    void SituationBeginning(std::shared_ptr<Recipe> recipe) override {
        calls.push_back("begin " + recipe->Id);
    }
    void SituationOngoing() override { calls.push_back("ongoing"); }
    void SituationExecutingRecipe(const ISituationEffectCommand& command) override {
        // The suffix shows that the clock asked for this recipe to run in a situation of its own.
        calls.push_back("execute " + command.GetRecipe()->Id + (command.AsNewSituation() ? " new" : ""));
    }
    void SituationComplete() override { calls.push_back("complete"); }
    void ResetSituation() override { calls.push_back("reset"); }
    void Halt() override { calls.push_back("halt"); }
    void ReceiveAndRefineTextNotification(const INotification& notification) override {
        // Flattened as title, description, then id, type and type note; a missing optional part
        // leaves nothing between its spaces. A note on a recipe "first" thus ends in "first Recipe
        // description".
        calls.push_back("note " + notification.Title() + " / " + notification.Description() + " / " +
                        notification.Id().value_or("") + " " + notification.TypeId().value_or("") + " " +
                        notification.TypeNote().value_or(""));
    }

    std::vector<std::string> calls;
};

class SituationClockTest : public ::testing::Test {
protected:
    SituationClockTest() { SoundEffects::SetPlayer(sounds); }
    // The sound player is static and would otherwise stay in place for the tests that follow.
    ~SituationClockTest() override { test::ResetStaticServices(); }

    // Steps until the clock leaves Ongoing; the number of steps taken.
    int StepsUntilExecution(float interval) {
        int steps = 0;
        // The limit of 1000 ends the loop if execution never comes. A clock already waiting to
        // execute takes no step and gives 0.
        while (clock.State() != SituationState::RequiringExecution && steps < 1000) {
            clock.Continue(conductor, interval, false);
            ++steps;
        }
        return steps;
    }

    std::shared_ptr<test::RecordingSfxPlayer> sounds = std::make_shared<test::RecordingSfxPlayer>();
    RecordingSubscriber subscriber;
    ScriptedConductor conductor;
    // Declared after the subscriber it points to, so it is destroyed first and its pointer stays
    // valid for its whole life.
    SituationClock clock{&subscriber};
};

// The first step only begins the recipe and counts no time. The second finds nothing left of the
// warmup and executes, and the third finds no link and completes, so even a warmup of zero takes
// three steps.
TEST_F(SituationClockTest, WarmupZeroExecutesOnTheSecondStepAndCompletesOnTheThird) {
    clock.Start(MakeRecipe("quick", 0));
    EXPECT_EQ(clock.State(), SituationState::FreshlyStarted);
    EXPECT_THAT(subscriber.calls, IsEmpty());

    EXPECT_EQ(clock.Continue(conductor, 0.05f, false), SituationState::Ongoing);
    EXPECT_THAT(subscriber.calls, ElementsAre("begin quick"));
    EXPECT_EQ(clock.Continue(conductor, 0.05f, false), SituationState::RequiringExecution);
    EXPECT_THAT(subscriber.calls, ElementsAre("begin quick", "execute quick"));
    EXPECT_EQ(clock.Continue(conductor, 0.05f, false), SituationState::Complete);
    EXPECT_THAT(subscriber.calls, ElementsAre("begin quick", "execute quick", "complete"));
    EXPECT_THAT(sounds->played, ElementsAre("SituationComplete"));
}

// Many steps of 0.05 do not add up exactly in floating point, so the test does not fix the number
// of steps. It checks that the time has run out by less than one step, and that the recipe
// executed once.
TEST_F(SituationClockTest, WarmupTwoExecutesOnTheFirstStepAtOrBelowZero) {
    clock.Start(MakeRecipe("slow", 2));
    clock.Continue(conductor, 0.05f, false); // begins; no time counted
    EXPECT_FLOAT_EQ(clock.TimeRemaining(), 2.0f);
    StepsUntilExecution(0.05f);
    EXPECT_LE(clock.TimeRemaining(), 0.0f);
    EXPECT_GT(clock.TimeRemaining(), -0.05f);
    EXPECT_EQ(std::count(subscriber.calls.begin(), subscriber.calls.end(), "execute slow"), 1);
}

// A step looks at the time left before taking its interval off. After ten waiting steps of 0.5 the
// time is exactly -5, which is not yet below the limit, so the eleventh still waits and takes it
// to -5.5. The twelfth finds that and executes. Halves are exact in floating point, so the count
// can be fixed at 11.
TEST_F(SituationClockTest, WaitsForAGreedyCardUntilBelowMinusFiveSeconds) {
    clock.Start(MakeRecipe("greedy", 0));
    clock.Continue(conductor, 0.05f, true);
    int waited = 0;
    while (clock.Continue(conductor, 0.5f, true) == SituationState::Ongoing)
        ++waited;
    EXPECT_EQ(clock.State(), SituationState::RequiringExecution);
    EXPECT_LT(clock.TimeRemaining(), -5.0f);
    EXPECT_EQ(waited, 11);
}

TEST_F(SituationClockTest, LinkingSendsTheNoteAndBeginsTheNextRecipeInTheSameStep) {
    clock.Start(MakeRecipe("first", 0));
    conductor.linked = MakeRecipe("second", 3);
    conductor.linked->SignalImportantLoop = true;
    clock.Continue(conductor, 0.05f, false);
    clock.Continue(conductor, 0.05f, false);
    // Drops the notices of the first recipe's beginning and execution, so that only those of the
    // linking step are compared.
    subscriber.calls.clear();

    // The clock does not pass through Complete on the way: one step sends the note, takes over the
    // linked recipe and begins it, with none of its 3 seconds spent.
    EXPECT_EQ(clock.Continue(conductor, 0.05f, false), SituationState::Ongoing);
    EXPECT_THAT(
        subscriber.calls,
        ElementsAre("note first label / first description / first Recipe description", "begin second"));
    EXPECT_EQ(clock.RecipeId(), "second");
    EXPECT_FLOAT_EQ(clock.TimeRemaining(), 3.0f);
    EXPECT_THAT(sounds->played, ElementsAre("SituationLoopImportant"));
}

struct LoopSoundCase {
    int warmup;
    bool important;
    std::vector<std::string> sounds;
};

class SituationClockLoopSound : public SituationClockTest,
                                public ::testing::WithParamInterface<LoopSoundCase> {};

// Three steps are enough to begin, execute and link. A linked recipe with no warmup stays silent
// even when it is marked important; with a warmup, the mark only decides which of the two sounds
// is played.
TEST_P(SituationClockLoopSound, PlaysOnlyForALinkWithAWarmup) {
    clock.Start(MakeRecipe("first", 0));
    conductor.linked = MakeRecipe("second", GetParam().warmup);
    conductor.linked->SignalImportantLoop = GetParam().important;
    for (int step = 0; step < 3; ++step)
        clock.Continue(conductor, 0.05f, false);
    EXPECT_EQ(sounds->played, GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Table, SituationClockLoopSound,
                         ::testing::Values(LoopSoundCase{0, false, {}}, LoopSoundCase{0, true, {}},
                                           LoopSoundCase{1, false, {"SituationLoop"}},
                                           LoopSoundCase{1, true, {"SituationLoopImportant"}}));

// The first command becomes the clock's recipe, and the later ones are compared with its verb, not
// with that of the recipe it replaced. So "same" stays in this situation, while "other" goes to a
// new one although its verb "study" is the one the clock started with.
TEST_F(SituationClockTest, AlternativeReplacesTheRecipeAndOnlyOtherVerbsGoToNewSituations) {
    auto primary = MakeRecipe("primary", 0, "study");
    auto replacement = MakeRecipe("replacement", 0, "dream");
    auto sameVerb = MakeRecipe("same", 0, "dream");
    auto otherVerb = MakeRecipe("other", 0, "study");
    conductor.executions = {RecipeExecutionCommand(replacement, std::nullopt),
                            RecipeExecutionCommand(sameVerb, std::nullopt),
                            RecipeExecutionCommand(otherVerb, Expulsion{})};
    clock.Start(primary);
    // A step of zero time is enough, since a warmup of zero has already run out.
    clock.Continue(conductor, 0, false);
    clock.Continue(conductor, 0, false);
    EXPECT_EQ(clock.RecipeId(), "replacement");
    EXPECT_THAT(subscriber.calls,
                ElementsAre("begin primary", "execute replacement", "execute same", "execute other new"));
}

// Halting a clock that was never started, or one that is already complete, does nothing. The
// second halt must therefore add neither another notice nor another sound.
TEST_F(SituationClockTest, HaltCompletesOnlyARunningClock) {
    clock.Halt();
    EXPECT_THAT(subscriber.calls, IsEmpty());

    clock.Start(MakeRecipe("slow", 5));
    clock.Continue(conductor, 0.05f, false);
    clock.Halt();
    EXPECT_EQ(clock.State(), SituationState::Complete);
    clock.Halt();
    EXPECT_EQ(std::count(subscriber.calls.begin(), subscriber.calls.end(), "complete"), 1);
    EXPECT_THAT(sounds->played, ElementsAre("SituationComplete"));
}

// The restored clock is put into Complete by its constructor, which must not tell the subscriber
// anything. The reset then clears the recipe and sends one notice, while the same call on an
// unstarted clock sends none.
TEST_F(SituationClockTest, ResetOnlyFromComplete) {
    clock.ResetIfComplete();
    EXPECT_THAT(subscriber.calls, IsEmpty());
    SituationClock restored(std::nullopt, SituationState::Complete, MakeRecipe("done", 0), &subscriber);
    EXPECT_THAT(subscriber.calls, IsEmpty());
    restored.ResetIfComplete();
    EXPECT_EQ(restored.State(), SituationState::Unstarted);
    EXPECT_EQ(restored.RecipeId(), std::nullopt);
    EXPECT_THAT(subscriber.calls, ElementsAre("reset"));
}

// Without a recipe each text falls back to the same phrase, the prediction included, and that one
// is the clock's own because the scripted conductor would answer with a recipe's label.
TEST_F(SituationClockTest, NoRecipeTexts) {
    EXPECT_EQ(clock.GetTitle(), "no recipe just now");
    EXPECT_EQ(clock.GetDescription(), "no recipe just now");
    EXPECT_EQ(clock.GetStartingDescription(), "no recipe just now");
    EXPECT_THAT(clock.GetSlotsForCurrentRecipe(), IsEmpty());
    EXPECT_EQ(clock.GetPrediction(conductor).Title, "no recipe just now");
}

// An ongoing state with a null recipe can only come in through the restoring constructor here. A
// step must leave the state as it is and tell the subscriber nothing, instead of reaching for the
// recipe.
TEST_F(SituationClockTest, RestoredActiveClockWithoutARecipeStaysPut) {
    SituationClock broken(4.0f, SituationState::Ongoing, nullptr, &subscriber);
    EXPECT_EQ(broken.Continue(conductor, 0.05f, false), SituationState::Ongoing);
    EXPECT_THAT(subscriber.calls, IsEmpty());
}

} // namespace
} // namespace kestal
