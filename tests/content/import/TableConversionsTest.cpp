/*
 * Checks how JSON tables turn into aspect levels and into dictionaries of integers or strings,
 * including absent tables and values that cannot be converted. A parameterised test sends one
 * value at a time through the convention lookup, and a plain test covers null tables and key
 * order.
 */
#include "content/import/TableConversions.h"

#include "content/import/ContentError.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

struct ConventionCase {
    std::string text;
    std::optional<int> level; // nullopt: the conversion fails
};

class ReplaceConventionValues : public testing::TestWithParam<ConventionCase> {};

TEST_P(ReplaceConventionValues, ReadsNamesAndIntegers) {
    const JsonMap table{{"lore", JsonValue(GetParam().text)}};
    if (!GetParam().level) {
        EXPECT_THROW(TableConversions::ReplaceConventionValues(&table), ContentError);
        // Leaves before the optional level is dereferenced, as it is empty in these cases.
        return;
    }
    EXPECT_EQ(TableConversions::ReplaceConventionValues(&table).AspectValue("lore"), *GetParam().level);
}

// Blanks around an integer are accepted, while 1.5 is refused rather than cut to 1.
INSTANTIATE_TEST_SUITE_P(Quantities, ReplaceConventionValues,
                         testing::ValuesIn(std::vector<ConventionCase>{
                             {"CONVENTIONS.QUANTITY_TINY", 1},
                             {"CONVENTIONS.QUANTITY_SMALL", 2},
                             {"CONVENTIONS.QUANTITY_MODEST", 3},
                             {"CONVENTIONS.QUANTITY_GENEROUS", 4},
                             {"CONVENTIONS.QUANTITY_SIGNIFICANT", 6},
                             {"CONVENTIONS.QUANTITY_EPISODE_END", 7},
                             {"CONVENTIONS.QUANTITY_MAJOR", 8},
                             {"5", 5},
                             {" -2 ", -2},
                             {"CONVENTIONS.QUANTITY_HUGE", std::nullopt},
                             {"1.5", std::nullopt},
                         }));

TEST(TableConversions, MissingTablesAndKeyOrder) {
    EXPECT_TRUE(TableConversions::ReplaceConventionValues(nullptr).empty());
    EXPECT_FALSE(TableConversions::HashtableToStringIntDictionary(nullptr));
    EXPECT_FALSE(TableConversions::HashtableToStringStringDictionary(nullptr));
    // The value 2 converts but x does not, and one bad value fails the whole table. Listing b
    // before a shows that keys keep their insertion order and are not sorted.
    const JsonMap table{{"b", JsonValue("2")}, {"a", JsonValue("x")}};
    EXPECT_THROW(TableConversions::HashtableToStringIntDictionary(&table), ContentError);
    const auto texts = TableConversions::HashtableToStringStringDictionary(&table);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->begin()->first, "b");
    EXPECT_EQ(*texts->Find("a"), "x");
}

} // namespace
} // namespace kestal
