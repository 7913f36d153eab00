/*
 * Checks when a recipe's requirements count as met. The table of cases fixes how a single
 * requirement value is read, and the recipe tests then show that each of the three requirement
 * lists is matched with its own aspect map. The rest covers the defaults of recipes and of links
 * between them.
 */
#include "content/model/Recipe.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// The requirement is always placed on the aspect "edge"; a row varies the aspects at hand and the
// text of the value.
struct RequirementCase {
    const char* name;
    AspectsDictionary aspects;
    const char* value;
    bool satisfied;
};

class RequirementValueTest : public ::testing::TestWithParam<RequirementCase> {};

TEST_P(RequirementValueTest, OnEdge) {
    EXPECT_EQ(Recipe::CheckRequirementsSatisfiedForContext(GetParam().aspects, "edge", GetParam().value),
              GetParam().satisfied);
}

// A positive number is a minimum and a negative one an upper bound that may not be reached: "-3"
// accepts 2 but not 3. Text that is no whole number in range is taken as an aspect id whose amount
// is the minimum, so "jade" with 2 jade needs 2 edge. An absent aspect counts as 0, which is why
// "1.5" and "99999999999" are met. The most negative threshold has its own row because its
// positive counterpart does not fit in a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Values, RequirementValueTest,
                         ::testing::ValuesIn(std::vector<RequirementCase>{
                             {"TwoMetExactly", {{"edge", 2}}, "2", true},
                             {"TwoMetAbove", {{"edge", 3}}, "2", true},
                             {"TwoNotMet", {{"edge", 1}}, "2", false},
                             {"TwoAbsent", {}, "2", false},
                             {"MinusOneAbsent", {}, "-1", true},
                             {"MinusOnePresent", {{"edge", 1}}, "-1", false},
                             {"MinusThreeBelow", {{"edge", 2}}, "-3", true},
                             {"MinusThreeAt", {{"edge", 3}}, "-3", false},
                             {"ZeroAlways", {}, "0", true},
                             {"PlusSign", {{"edge", 3}}, "+3", true},
                             {"BlanksAroundNumber", {{"edge", 3}}, " 3 ", true},
                             {"BlanksAroundNumberNotMet", {{"edge", 2}}, " 3 ", false},
                             {"AspectIdAtLeast", {{"edge", 2}, {"jade", 2}}, "jade", true},
                             {"AspectIdBelow", {{"edge", 1}, {"jade", 2}}, "jade", false},
                             {"AspectIdBothAbsent", {}, "jade", true},
                             {"DecimalIsAnAspectId", {{"edge", 1}}, "1.5", true},
                             {"MostNegativeThreshold", {{"edge", 5}}, "-2147483648", true},
                             {"OutOfRangeIsAnAspectId", {}, "99999999999", true},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

// A context holds its maps through shared pointers to const, so the literals in the tests are
// wrapped here.
std::shared_ptr<const AspectsDictionary> Aspects(AspectsDictionary aspects) {
    return std::make_shared<const AspectsDictionary>(std::move(aspects));
}

TEST(RecipeTest, EachRequirementListIsTestedAgainstItsOwnMap) {
    Recipe recipe;
    recipe.Requirements.Set("a", "1");
    recipe.TableReqs.Set("b", "1");
    recipe.ExtantReqs.Set("c", "1");
    // The order is the recipe's own aspects, then the table, then everything extant, matching the
    // three lists filled above.
    const auto met = AspectsInContext(Aspects({{"a", 1}}), Aspects({{"b", 1}}), Aspects({{"c", 1}}));
    EXPECT_TRUE(recipe.RequirementsSatisfiedBy(met));

    // Each list failing on its own fails the recipe, whatever the other maps hold.
    EXPECT_FALSE(recipe.RequirementsSatisfiedBy(
        {Aspects({{"b", 1}, {"c", 1}}), Aspects({{"b", 1}}), Aspects({{"c", 1}})}));
    // The table map holds a and c but lacks b. Finding the missing aspect in another map, or
    // merging the maps, would wrongly accept such a context.
    EXPECT_FALSE(recipe.RequirementsSatisfiedBy(
        {Aspects({{"a", 1}}), Aspects({{"a", 1}, {"c", 1}}), Aspects({{"c", 1}})}));
    EXPECT_FALSE(recipe.RequirementsSatisfiedBy({Aspects({{"a", 1}}), Aspects({{"b", 1}}), Aspects({})}));
}

// Empty lists pass even when all three maps are empty.
TEST(RecipeTest, NoRequirementsAreSatisfiedByAnything) {
    EXPECT_TRUE(Recipe().RequirementsSatisfiedBy({Aspects({}), Aspects({}), Aspects({})}));
}

TEST(RecipeTest, DefaultsAreEmptyAndUnlimited) {
    Recipe recipe;
    EXPECT_TRUE(recipe.HasInfiniteExecutions());
    EXPECT_FALSE(recipe.ActionId.has_value());
    EXPECT_FALSE(recipe.EndingFlag.has_value());
    EXPECT_FALSE(recipe.BurnImage.has_value());
    EXPECT_EQ(recipe.PortalEffect, PortalEffect::None);
    // Any recipe is unlimited until a maximum is set; a limit of 1 is enough to end that.
    recipe.MaxExecutions = 1;
    EXPECT_FALSE(recipe.HasInfiniteExecutions());
}

TEST(LinkedRecipeDetailsTest, ChallengesAreNeverAbsent) {
    // The nullopt is the expulsion, which stays absent. The challenges were not given at all, yet
    // they come back as an empty collection, so callers can loop over them without a check.
    const LinkedRecipeDetails link("next", 30, false, std::nullopt);
    EXPECT_TRUE(link.Challenges().empty());
    EXPECT_FALSE(link.GetExpulsion().has_value());
}

} // namespace
} // namespace kestal
