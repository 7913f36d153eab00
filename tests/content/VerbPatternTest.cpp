/*
 * Checks whether a verb pattern names a token id, one table row per rule. A star turns the text
 * before it into a prefix; without a star the whole pattern is trimmed and compared exactly.
 */
#include "content/model/VerbPattern.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    const char* tokenId;
    bool matches;
};

class VerbPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(VerbPatternTest, MatchesAPrefixBeforeTheStarOrTheWholeTrimmedId) {
    EXPECT_EQ(VerbPattern::Names(GetParam().pattern, GetParam().tokenId), GetParam().matches);
}

// The star decides whether blanks matter: " work*" keeps its leading blank and misses "work",
// while " \twork\r\n" is trimmed and matches. "wo*rk" matches "wolf" because only "wo" is
// compared.
INSTANTIATE_TEST_SUITE_P(Cases, VerbPatternTest,
                         ::testing::ValuesIn(std::vector<PatternCase>{
                             {"PrefixMatchesItself", "work*", "work", true},
                             {"PrefixMatchesLongerIds", "work*", "workshop", true},
                             {"PrefixNeedsAllItsText", "work*", "wor", false},
                             {"PrefixIsCaseSensitive", "work*", "Work", false},
                             {"TextAfterTheStarIsIgnored", "wo*rk", "wolf", true},
                             {"ALoneStarMatchesEverything", "*", "rest", true},
                             {"APrefixIsNotTrimmed", " work*", "work", false},
                             {"ExactMatchesItself", "work", "work", true},
                             {"ExactIsNotAPrefix", "work", "workshop", false},
                             {"ExactIsTrimmed", " \twork\r\n", "work", true},
                             {"OnlyBlanksNameNoVerb", " \t", "work", false},
                         }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace kestal
