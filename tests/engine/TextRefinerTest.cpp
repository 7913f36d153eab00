/*
 * Checks how blocks between @ signs in a text are refined. Candidates inside a block are parted by
 * #, and each joins an aspect id to its text with a bar; the first one that applies replaces the
 * block. A table of cases runs against one fixed set of aspects, and a separate test covers upper
 * case in the aspect keys.
 */
#include "engine/TextRefiner.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

struct RefineCase {
    const char* name;
    const char* text;
    const char* expected;
};

class TextRefinerCases : public ::testing::TestWithParam<RefineCase> {};

TEST_P(TextRefinerCases, RefinesAgainstTheAspectsPresent) {
    // Lore and edge are the only aspects present, so the rows with heart exercise an absent one.
    const AspectsDictionary aspects{{"lore", 2}, {"edge", 1}};
    EXPECT_EQ(TextRefiner(aspects).RefineString(GetParam().text), GetParam().expected);
}

// Row names become test names, so they must be unique and hold only letters, digits or
// underscores. In the malformed rows the message replaces the whole text, including the x and y
// around the block.
INSTANTIATE_TEST_SUITE_P(
    Table, TextRefinerCases,
    ::testing::ValuesIn(std::vector<RefineCase>{
        {"NoBlockIsUnchanged", "plain text", "plain text"},
        {"MatchingCandidateReplacesBlock", "You @lore|read.#|wait.@ Done.", "You read. Done."},
        {"EmptyIdIsTheFallback", "You @heart|weep.#|wait.@ Done.", "You wait. Done."},
        {"FirstMatchWins", "@edge|cut#lore|read@", "cut"},
        {"UpperCaseIdMatchesLowerCaseAspect", "@LORE|read@", "read"},
        {"LineBreaksInsideCandidatesAreDropped", "@lo\r\nre|re\nad@", "read"},
        {"NoMatchRemovesBlock", "Before @heart|weep@after", "Before after"},
        {"SingleAtIsReported", "one @ only",
         "one @ only[Looks like there's a refinement with no @ terminator here]"},
        {"TwoBarsAreMalformed", "x @lore|a|b@ y", "Malformed refinement candidate lore|a|b"},
        {"NoBarIsMalformed", "@lore@", "Malformed refinement candidate lore"},
    }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TextRefiner, AspectKeysAreNotLowerCased) {
    // The id in the text is looked up as "lore", which misses the key "Lore", so the candidate
    // with the empty id wins.
    const AspectsDictionary aspects{{"Lore", 1}};
    EXPECT_EQ(TextRefiner(aspects).RefineString("@Lore|read#|wait@"), "wait");
}

} // namespace
} // namespace kestal
