/*
 * Checks how AspectsDictionary changes and combines levels, how IsEquivalentTo compares two maps,
 * and which error AspectsInContext raises for a null map. Mutations and equivalence run from case
 * tables, while the other tests build small dictionaries by hand. Several cases sit at the limits
 * of int, where sums and products are expected to clamp.
 */
#include "content/model/AspectsDictionary.h"

#include "content/model/AspectsInContext.h"
#include "content/util/DictionaryExtensions.h"

#include <gtest/gtest.h>
#include <limits>

namespace kestal {
namespace {

// One row: applying mutations to before must give after. The name becomes the test's suffix, so it
// must be unique in the table and hold only letters, digits or underscores.
struct MutationCase {
    const char* name;
    AspectsDictionary before;
    OrderedMap<int> mutations;
    AspectsDictionary after;
};

class ApplyMutationsTest : public ::testing::TestWithParam<MutationCase> {};

TEST_P(ApplyMutationsTest, LeavesTheExpectedLevels) {
    // GetParam returns a const reference, so the row is copied before being changed in place.
    AspectsDictionary aspects = GetParam().before;
    aspects.ApplyMutations(GetParam().mutations);
    EXPECT_EQ(aspects, GetParam().after);
}

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

// A level that falls to zero or below loses its key: 3 - 9 drops a and leaves b alone. A zero
// delta inserts nothing. Min has no positive counterpart in int, so code that negates a delta
// would overflow on the last row.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyMutationsTest,
                         ::testing::ValuesIn(std::vector<MutationCase>{
                             {"NegativeToZeroRemoves", {{"a", 3}}, {{"a", -3}}, {}},
                             {"NegativeBelowZeroRemoves", {{"a", 3}, {"b", 1}}, {{"a", -9}}, {{"b", 1}}},
                             {"NegativeSubtracts", {{"a", 5}}, {{"a", -3}}, {{"a", 2}}},
                             {"NegativeOnAbsentDoesNothing", {}, {{"a", -3}}, {}},
                             {"PositiveInserts", {}, {{"a", 2}}, {{"a", 2}}},
                             {"PositiveAdds", {{"a", 2}}, {{"a", 2}}, {{"a", 4}}},
                             {"ZeroDoesNothing", {{"a", 2}}, {{"a", 0}, {"b", 0}}, {{"a", 2}}},
                             {"SumSaturatesHigh", {{"a", Max - 1}}, {{"a", 5}}, {{"a", Max}}},
                             {"MostNegativeDeltaRemoves", {{"a", 1}}, {{"a", Min}}, {}},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

// A stored zero is possible through construction, so only Contains can tell it from a missing key.
TEST(AspectsDictionaryTest, AbsentAndZeroLevelsBothReadZeroButOnlyZeroIsPresent) {
    const AspectsDictionary aspects{{"a", 0}};
    EXPECT_EQ(aspects.AspectValue("a"), 0);
    EXPECT_EQ(aspects.AspectValue("b"), 0);
    EXPECT_TRUE(aspects.Contains("a"));
    EXPECT_FALSE(aspects.Contains("b"));
}

// Existing keys keep their place and new ones follow in the argument's order: a stays first with 1
// + 2 = 3, then c, then b.
TEST(AspectsDictionaryTest, CombineAddsAndInsertsInTheOtherMapsOrder) {
    AspectsDictionary aspects{{"a", 1}};
    aspects.CombineAspects(AspectsDictionary{{"c", 3}, {"a", 2}, {"b", 1}});
    EXPECT_EQ(aspects.KeysAsList(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(aspects.AspectValue("a"), 3);

    aspects.CombineAspects(AspectsDictionary{});
    EXPECT_EQ(aspects, (AspectsDictionary{{"a", 3}, {"c", 3}, {"b", 1}}));
}

TEST(AspectsDictionaryTest, CombiningWithItselfDoublesEveryLevel) {
    AspectsDictionary aspects{{"a", 1}, {"b", 4}};
    // The argument is the dictionary being written, so each level must be read and added exactly
    // once: 4 + 4 gives 8.
    aspects.CombineAspects(aspects);
    EXPECT_EQ(aspects, (AspectsDictionary{{"a", 2}, {"b", 8}}));
}

// Max + Max and Min - 1 both leave int's range, which is undefined behaviour in plain signed
// addition.
TEST(AspectsDictionaryTest, CombineSaturatesInsteadOfOverflowing) {
    AspectsDictionary aspects{{"a", Max}, {"b", Min}};
    aspects.CombineAspects(AspectsDictionary{{"a", Max}, {"b", -1}});
    EXPECT_EQ(aspects.AspectValue("a"), Max);
    EXPECT_EQ(aspects.AspectValue("b"), Min);
}

TEST(AspectsDictionaryTest, ProductsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(AspectsDictionary::SaturatingMultiply(-3, 4), -12);
    EXPECT_EQ(AspectsDictionary::SaturatingMultiply(Max, 2), Max);
    EXPECT_EQ(AspectsDictionary::SaturatingMultiply(Max, -2), Min);
    // The true product is one more than Max, so it clamps even though neither factor looks like a
    // doubling.
    EXPECT_EQ(AspectsDictionary::SaturatingMultiply(Min, -1), Max);
}

TEST(AspectsDictionaryTest, CopyKeepsOrderAndSharesNothing) {
    OrderedMap<int> source{{"z", 1}, {"a", 2}};
    AspectsDictionary copy(source);
    // Changing the source after the copy shows that the copy holds its own levels: z still reads
    // 1.
    source.Set("z", 9);
    EXPECT_EQ(copy.KeysAsList(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(copy.AspectValue("z"), 1);
}

struct EquivalenceCase {
    const char* name;
    AspectsDictionary first;
    AspectsDictionary second;
    bool equivalent;
};

class IsEquivalentToTest : public ::testing::TestWithParam<EquivalenceCase> {};

// Each pair is compared both ways round, because a check that only looks up the first map's keys
// would miss an extra key in the second.
TEST_P(IsEquivalentToTest, ComparesContentNotOrder) {
    EXPECT_EQ(IsEquivalentTo<int>(GetParam().first, GetParam().second), GetParam().equivalent);
    EXPECT_EQ(IsEquivalentTo<int>(GetParam().second, GetParam().first), GetParam().equivalent);
}

// ExtraZeroKey differs although b would read zero in both maps: a present zero is not equivalent
// to an absent key.
INSTANTIATE_TEST_SUITE_P(Cases, IsEquivalentToTest,
                         ::testing::ValuesIn(std::vector<EquivalenceCase>{
                             {"BothEmpty", {}, {}, true},
                             {"SameInOtherOrder", {{"a", 1}, {"b", 2}}, {{"b", 2}, {"a", 1}}, true},
                             {"ExtraZeroKey", {{"a", 1}}, {{"a", 1}, {"b", 0}}, false},
                             {"OtherKey", {{"a", 1}}, {{"b", 1}}, false},
                             {"OtherLevel", {{"a", 1}}, {{"a", 2}}, false},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Absent means a null pointer; the empty dictionary in some counts as populated. The maps are
// checked in the order situation, table, extant, and the first null one decides the message.
TEST(AspectsInContextTest, ReportsOnlyTheFirstAbsentMap) {
    const auto some = std::make_shared<const AspectsDictionary>();
    auto messageFor = [](const AspectsInContext& context) {
        try {
            context.ThrowErrorIfNotPopulated("work");
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageFor({nullptr, nullptr, nullptr}), "Unpopulated Aspects in Situation passed to work");
    EXPECT_EQ(messageFor({some, nullptr, nullptr}), "Unpopulated Aspects on Table passed to work");
    EXPECT_EQ(messageFor({some, some, nullptr}), "Unpopulated Aspects Extant passed to work");
    EXPECT_EQ(messageFor({some, some, some}), "no error");
}

} // namespace
} // namespace kestal
