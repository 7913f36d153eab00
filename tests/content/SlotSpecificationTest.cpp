/*
 * Checks how a slot judges a card by its aspects. Each row of a table gives the slot's required
 * and forbidden aspects and one card, and a single parameterised body compares both the verdict
 * and the aspect ids blamed for it. A separate test pins the defaults of a new slot.
 */
#include "content/model/SlotSpecification.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

struct SlotCase {
    const char* name;
    AspectsDictionary required;
    AspectsDictionary forbidden;
    AspectsDictionary card;
    SlotMatchForAspectsType match;
    // The order counts: one id for a forbidden aspect, but the unmet requirements together when
    // none is met.
    std::vector<std::string> problems;
};

class SlotMatchTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotMatchTest, DecidesTheCard) {
    SlotSpecification slot("s");
    slot.Required = GetParam().required;
    slot.Forbidden = GetParam().forbidden;
    const SlotMatchForAspects result = slot.GetSlotMatchForAspects(GetParam().card);
    EXPECT_EQ(result.MatchType, GetParam().match);
    EXPECT_EQ(result.ProblemAspectIds, GetParam().problems);
}

using enum SlotMatchForAspectsType;

// Forbidding goes by presence, so a at level 0 is still refused. Requirements go by level and one
// is enough: with a 2 and b 1 required, a card of a 1 and b 1 fits through b alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotMatchTest,
    ::testing::ValuesIn(std::vector<SlotCase>{
        {"NoRulesFitsAnything", {}, {}, {}, Okay, {}},
        {"ForbiddenAtLevelZeroRefuses", {}, {{"a", 1}}, {{"a", 0}}, ForbiddenAspectPresent, {"a"}},
        {"ForbiddenBeatsAMetRequirement",
         {{"b", 1}},
         {{"a", 1}},
         {{"a", 1}, {"b", 1}},
         ForbiddenAspectPresent,
         {"a"}},
        {"FirstForbiddenIsNamed",
         {},
         {{"a", 1}, {"c", 1}},
         {{"c", 1}, {"a", 1}},
         ForbiddenAspectPresent,
         {"a"}},
        {"AnyOneRequiredIsEnough", {{"a", 2}, {"b", 1}}, {}, {{"a", 1}, {"b", 1}}, Okay, {}},
        {"RequiredMissingNamesAll", {{"a", 2}, {"b", 1}}, {}, {{"a", 1}}, RequiredAspectMissing, {"a", "b"}},
        {"RequiredLevelMustBeReached", {{"a", 2}}, {}, {{"a", 1}}, RequiredAspectMissing, {"a"}},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(SlotSpecificationTest, ANewSlotIsLabelledByItsIdForAnyVerb) {
    const SlotSpecification slot("fuel");
    EXPECT_EQ(slot.Label, "fuel");
    EXPECT_EQ(slot.ForVerb, "");
    EXPECT_FALSE(slot.Description.has_value());
    EXPECT_FALSE(slot.Greedy || slot.Consumes || slot.NoAnim);
}

} // namespace
} // namespace kestal
