/*
 * Checks how the conductor picks the recipes that execute, the recipe to link to and the
 * prediction to show. The fixture's helpers build the compendium from the content added so far,
 * make a new conductor over the shared dice and character, and reduce the result to something easy
 * to compare. Rolls are queued beforehand, and a roll succeeds when it is no higher than the
 * chance. The roll count is checked as closely as the result, since alternatives, links and
 * predictions differ in when they roll. The last tests cover the arbiter that turns aspect levels
 * into chances.
 */
#include "engine/RecipeConductor.h"

#include "engine/ChallengeArbiter.h"
#include "engine/Character.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/ScriptedDice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

// The third set is the sum of the other two. It is built first because both arguments are moved
// away in the return statement.
AspectsInContext Aspects(AspectsDictionary situation, AspectsDictionary table = {}) {
    auto extant = std::make_shared<AspectsDictionary>(situation);
    extant->CombineAspects(table);
    return AspectsInContext(std::make_shared<const AspectsDictionary>(std::move(situation)),
                            std::make_shared<const AspectsDictionary>(std::move(table)), extant);
}

class RecipeConductorTest : public ::testing::Test {
protected:
    Recipe& Add(const std::string& id) { return content.AddRecipe(id, "study"); }
    // A non-additional alternative takes the place of what was gathered before it, while an
    // additional one is executed alongside.
    static void Alternative(Recipe& recipe, const std::string& id, int chance, bool additional,
                            std::optional<Expulsion> expulsion = std::nullopt,
                            OrderedMap<std::string> challenges = {}) {
        recipe.AlternativeRecipes.emplace_back(id, chance, additional, std::move(expulsion),
                                               std::move(challenges));
    }
    // Links made here are never additional; the test for that content error adds its link
    // directly.
    static void Link(Recipe& recipe, const std::string& id, int chance,
                     OrderedMap<std::string> challenges = {}) {
        recipe.LinkedRecipes.emplace_back(id, chance, false, std::nullopt, std::move(challenges));
    }
    // Builds the compendium again on each call, so a test may call it several times. The dice and
    // the character carry over from one call to the next. An id ending in "+expel" marks a command
    // that carries an expulsion.
    std::vector<std::string> Execute(const std::string& id, AspectsInContext aspects = Aspects({})) {
        compendium = content.Build();
        RecipeConductor conductor(*compendium, std::move(aspects), dice, character);
        std::vector<std::string> ids;
        for (const auto& command : conductor.GetActualRecipesToExecute(compendium->GetRecipeById(id)))
            ids.push_back(command.Recipe->Id + (command.Expulsion ? "+expel" : ""));
        return ids;
    }
    // Gives null when no link qualifies, so a test that reads the id must be sure that one does.
    std::shared_ptr<Recipe> LinkFrom(const std::string& id, AspectsInContext aspects = Aspects({})) {
        compendium = content.Build();
        RecipeConductor conductor(*compendium, std::move(aspects), dice, character);
        return conductor.GetLinkedRecipe(*compendium->GetRecipeById(id));
    }
    RecipePrediction Predict(const std::string& id, AspectsInContext aspects = Aspects({})) {
        compendium = content.Build();
        RecipeConductor conductor(*compendium, std::move(aspects), dice, character);
        return conductor.GetRecipePrediction(*compendium->GetRecipeById(id));
    }

    test::CompendiumBuilder content;
    std::shared_ptr<Compendium> compendium;
    test::ScriptedDice dice;
    Character character{nullptr};
};

// The roll of 51 misses a at 50, then 50 brings in b beside start, and 50 takes c, which throws
// out both start and b. The alternatives of c are then worked through in turn, and the roll of 1
// adds d. That leaves c and d after four rolls, the last of them made for c.
TEST_F(RecipeConductorTest, NonAdditionalAlternativeReplacesEverythingGatheredSoFar) {
    Recipe& start = Add("start");
    Alternative(start, "a", 50, false);
    Alternative(start, "b", 50, true, Expulsion{{{"lore", 1}}, 1});
    Alternative(start, "c", 50, false);
    Add("a");
    Add("b");
    Alternative(Add("c"), "d", 50, true);
    Add("d");
    dice.Queue({51, 50, 50, 1});

    EXPECT_THAT(Execute("start"), ::testing::ElementsAre("c", "d"));
    EXPECT_EQ(dice.RollCount(), 4);
    EXPECT_THAT(dice.RolledFor(), ::testing::ElementsAre("start", "start", "start", "c"));
}

// A roll of 50 just meets the chance of 50 for b, and 11 just misses the 10 for c. So start stays
// and b joins it, with its expulsion passed on to the command.
TEST_F(RecipeConductorTest, AdditionalAlternativesJoinTheRecipeWithTheirExpulsion) {
    Recipe& start = Add("start");
    Alternative(start, "b", 50, true, Expulsion{{{"lore", 1}}, 1});
    Alternative(start, "c", 10, false);
    Add("b");
    Add("c");
    dice.Queue({50, 11});
    EXPECT_THAT(Execute("start"), ::testing::ElementsAre("start", "b+expel"));
    EXPECT_EQ(dice.RollCount(), 2);
}

// One alternative lacks its aspects, one has no recipe and one has used up its single execution.
// Each still costs a roll, so which roll belongs to which alternative does not depend on whether
// the earlier ones qualify.
TEST_F(RecipeConductorTest, EveryAlternativeRollsFirstEvenWhenItCannotQualify) {
    Recipe& start = Add("start");
    Alternative(start, "needy", 100, false);
    Alternative(start, "unknown", 100, false);
    Alternative(start, "spent", 100, true);
    Add("needy").Requirements = {{"lore", "5"}};
    Add("spent").MaxExecutions = 1;
    character.AddExecutionsToHistory("spent", 1);
    test::CapturedLog log;
    EXPECT_THAT(Execute("start"), ::testing::ElementsAre("start"));
    EXPECT_EQ(dice.RollCount(), 3);
    EXPECT_TRUE(log.HasInfo("start says: couldn't satisfy requirements for needy"));
    EXPECT_TRUE(log.HasInfo("start says: already exhausted spent"));
}

// The recipe is its own certain alternative, so each level rolls once and goes one deeper. At the
// depth limit the search logs a single error and settles for the recipe it has reached.
TEST_F(RecipeConductorTest, AlternativeLoopsStopInsteadOfRecursingForever) {
    Alternative(Add("loop"), "loop", 100, false);
    test::CapturedLog log;
    EXPECT_THAT(Execute("loop"), ::testing::ElementsAre("loop"));
    EXPECT_EQ(dice.RollCount(), RecipeConductor::MaxAlternativeDepth);
    EXPECT_EQ(log.Errors(), 1);
}

// Links differ from alternatives here: one that cannot qualify is passed over without a roll, and
// a chance of 100 needs none. The third link is therefore reached and taken with the dice
// untouched.
TEST_F(RecipeConductorTest, LinkOfChanceHundredIsTakenWithoutARollAndFailingOnesRollNothing) {
    Recipe& start = Add("start");
    Link(start, "needy", 100);
    Link(start, "ghost", 100);
    Link(start, "next", 100);
    Add("needy").Requirements = {{"lore", "1"}};
    Add("next");
    EXPECT_EQ(LinkFrom("start")->Id, "next");
    EXPECT_EQ(dice.RollCount(), 0);
}

// Each link gets a roll of its own instead of sharing one: 31 misses the first at 30, and 30 meets
// the second at the same chance.
TEST_F(RecipeConductorTest, LinksBelowHundredRollInTurn) {
    Recipe& start = Add("start");
    Link(start, "first", 30);
    Link(start, "second", 30);
    Add("first");
    Add("second");
    dice.Queue({31, 30});
    EXPECT_EQ(LinkFrom("start")->Id, "second");
    EXPECT_EQ(dice.RollCount(), 2);
}

TEST_F(RecipeConductorTest, NoSuitableLinkIsLoggedAndGivesNull) {
    Link(Add("start"), "first", 10);
    Add("first");
    dice.Queue({11});
    test::CapturedLog log;
    EXPECT_EQ(LinkFrom("start"), nullptr);
    EXPECT_TRUE(log.HasInfo("start says: No suitable linked recipe found"));
}

// The chance is 100 and the target exists, so the additional flag is the only reason left for
// refusing the link.
TEST_F(RecipeConductorTest, AdditionalLinkIsAContentError) {
    Add("start").LinkedRecipes.emplace_back("next", 100, true, std::nullopt);
    Add("next");
    try {
        LinkFrom("start");
        // Reached only if nothing was thrown. FAIL records the failure and returns without
        // throwing, so the catch below does not see it.
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "next is marked as an additional linked recipe, but we haven't worked out what to "
                     "do with additional linked recipes yet");
    }
}

// The alternative's own chance is 0, and an edge of 5 raises it to 70 under the base convention: a
// roll of 70 wins and 71 does not. An edge of 20 that lies only on the table must not count, so
// there even a roll of 1 fails.
TEST_F(RecipeConductorTest, ChallengeRaisesTheChanceFromTheSituationAspectsOnly) {
    Recipe& start = Add("start");
    Alternative(start, "won", 0, false, std::nullopt, {{"edge", "base"}});
    Add("won");
    dice.Queue({70});
    EXPECT_THAT(Execute("start", Aspects({{"edge", 5}})), ::testing::ElementsAre("won"));
    dice.Queue({71});
    EXPECT_THAT(Execute("start", Aspects({{"edge", 5}})), ::testing::ElementsAre("start"));
    dice.Queue({1});
    EXPECT_THAT(Execute("start", Aspects({}, {{"edge", 20}})), ::testing::ElementsAre("start"));
}

// The aspects are empty, so the convention's name is checked even when the situation has none of
// the challenged aspect.
TEST_F(RecipeConductorTest, UnknownConventionIsAContentError) {
    Alternative(Add("start"), "won", 0, false, std::nullopt, {{"edge", "heroic"}});
    Add("won");
    try {
        Execute("start");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "We don't know what to do with this difficulty convention: heroic");
    }
}

// The search passes over an additional alternative, one whose requirements are not met and one
// that is not certain, then stops at the first that is left. The uncertain one causes a warning
// but does not end the search.
TEST_F(RecipeConductorTest, PredictionTakesTheFirstCertainAlternativeAndNeverRolls) {
    Recipe& start = Add("start");
    Alternative(start, "additional", 100, true);
    Alternative(start, "needy", 100, false);
    Alternative(start, "chancy", 50, false);
    Alternative(start, "certain", 100, false);
    Add("additional");
    Add("needy").Requirements = {{"lore", "1"}};
    Recipe& chancy = Add("chancy");
    chancy.Description = "";
    Recipe& certain = Add("certain");
    // Given to this recipe alone, so finding them in the prediction shows that its details come
    // from the chosen alternative and not from start.
    certain.BurnImage = "moon";
    certain.SignalEndingFlavour = EndingFlavour::Grand;

    test::CapturedLog log;
    const RecipePrediction prediction = Predict("start");
    EXPECT_EQ(prediction.Title, "certain label");
    EXPECT_EQ(prediction.DescriptiveText, "certain start");
    EXPECT_EQ(prediction.BurnImage, "moon");
    EXPECT_EQ(prediction.SignalEndingFlavour, EndingFlavour::Grand);
    EXPECT_EQ(dice.RollCount(), 0);
    EXPECT_TRUE(
        log.HasWarning("Recipe chancy should not be listed as an alternative recipe for start since it has "
                       "a chance of failure, a start description and no final description"));
}

// A missing recipe neither throws nor is skipped: the message takes the place of the title.
TEST_F(RecipeConductorTest, PredictionOfAnUnknownAlternativeSaysSo) {
    Alternative(Add("start"), "ghost", 100, false);
    EXPECT_EQ(Predict("start").Title, "Recipe predictor couldn't find recipe with id ghost");
}

TEST_F(RecipeConductorTest, PredictionWithoutCertainAlternativesShowsTheRecipeItself) {
    Add("start").SignalEndingFlavour = EndingFlavour::Pale;
    const RecipePrediction prediction = Predict("start");
    EXPECT_EQ(prediction.Title, "start label");
    EXPECT_EQ(prediction.DescriptiveText, "start start");
    EXPECT_EQ(prediction.SignalEndingFlavour, EndingFlavour::Pale);
}

// An aspect level with the percent chance that each of the two conventions gives for it.
struct ConventionCase {
    int level;
    int base;
    int advanced;
};

class ChallengeConventions : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(ChallengeConventions, FollowTheTables) {
    EXPECT_EQ(ChallengeArbiter::ChanceForBaseConvention(GetParam().level), GetParam().base);
    EXPECT_EQ(ChallengeArbiter::ChanceForAdvancedConvention(GetParam().level), GetParam().advanced);
}

// Levels on both sides of each step, to catch a threshold that is off by one. Base steps up at 1,
// 5 and 10; advanced at 5, 10, 15 and 20. Zero and negative levels give no chance.
INSTANTIATE_TEST_SUITE_P(Table, ChallengeConventions,
                         ::testing::Values(ConventionCase{-3, 0, 0}, ConventionCase{0, 0, 0},
                                           ConventionCase{1, 30, 0}, ConventionCase{4, 30, 0},
                                           ConventionCase{5, 70, 10}, ConventionCase{9, 70, 10},
                                           ConventionCase{10, 90, 30}, ConventionCase{14, 90, 30},
                                           ConventionCase{15, 90, 70}, ConventionCase{19, 90, 70},
                                           ConventionCase{20, 90, 90}));

// The highest chance wins and nothing is added up. First edge gives 70, lore 30 and the link 40,
// so the result is 70. With edge at 1 its challenge gives 0 and the link's own 40 beats the 30
// from lore, where a sum would give 70.
TEST(ChallengeArbiter, TakesTheBestOfTheLinkAndEveryChallenge) {
    const LinkedRecipeDetails link("next", 40, false, std::nullopt, {{"edge", "advanced"}, {"lore", "base"}});
    EXPECT_EQ(ChallengeArbiter(Aspects({{"edge", 15}, {"lore", 1}}), link).GetArbitratedChance(), 70);
    EXPECT_EQ(ChallengeArbiter(Aspects({{"edge", 1}, {"lore", 1}}), link).GetArbitratedChance(), 40);
}

} // namespace
} // namespace kestal
