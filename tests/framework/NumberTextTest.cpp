/*
 * Pins how numbers become text and text becomes numbers: shortest round-trip output, strict
 * parsing of ints and doubles, and output with a fixed number of decimals. Most of the checks are
 * tables of small case structs fed to parameterised tests. For the parsers, nullopt in a row means
 * the text has to be refused as a whole, with no partial result.
 */
#include "framework/NumberText.h"

#include <gtest/gtest.h>
#include <locale.h>

namespace kestal::fw {
namespace {

TEST(NumberTextTest, FloatsUseTheirShortestRoundTripText) {
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(1.0f), "1");
    EXPECT_EQ(FormatFloat(-12.25f), "-12.25");
    EXPECT_EQ(FormatFloat(1e-05f), "1e-05");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    // The last two are the largest finite float and the smallest normal one. The comparison is
    // exact, so losing a single digit in the text would fail.
    for (float value : {0.3f, 123.456f, 3.4028235e38f, 1.17549435e-38f})
        EXPECT_EQ(ParseFloat(FormatFloat(value)), value);
}

TEST(NumberTextTest, TextIgnoresTheProcessLocale) {
    // German writes a decimal comma, which locale-aware functions would produce and expect. If the
    // locale is not installed, setlocale changes nothing and the test is skipped.
    if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(FormatFloat(2.5f), "2.5");
    EXPECT_EQ(ParseDouble("2.5"), 2.5);
    // The locale belongs to the whole process, so it is set back for the tests that follow.
    setlocale(LC_ALL, "C");
}

struct IntCase {
    const char* text;
    std::optional<int> expected;
};

class ParseIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, AcceptsOnlySignAndDigits) {
    EXPECT_EQ(ParseInt(GetParam().text), GetParam().expected);
}

// One past the largest int is refused, not clamped. The smallest int is written as a subtraction
// because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Cases, ParseIntTest,
                         ::testing::ValuesIn(std::vector<IntCase>{
                             {"0", 0},
                             {"42", 42},
                             {"-7", -7},
                             {"+7", 7},
                             {"2147483647", 2147483647},
                             {"-2147483648", -2147483647 - 1},
                             {"2147483648", std::nullopt},
                             {"", std::nullopt},
                             {"-", std::nullopt},
                             {" 1", std::nullopt},
                             {"1 ", std::nullopt},
                             {"1.0", std::nullopt},
                             {"0x10", std::nullopt},
                             {"+-1", std::nullopt},
                         }));

struct DoubleCase {
    const char* text;
    std::optional<double> expected;
};

class ParseDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ParseDoubleTest, AcceptsDecimalsWithExponents) {
    EXPECT_EQ(ParseDouble(GetParam().text), GetParam().expected);
}

// Digits may be missing on one side of the point but not on both: .5 and 3. pass, a lone point
// does not. An exponent needs digits, and a value too large for a double is refused instead of
// becoming infinity.
INSTANTIATE_TEST_SUITE_P(Cases, ParseDoubleTest,
                         ::testing::ValuesIn(std::vector<DoubleCase>{
                             {"1", 1.0},
                             {"-0.5", -0.5},
                             {"+.5", 0.5},
                             {"3.", 3.0},
                             {"1e-05", 1e-05},
                             {"2.5E+3", 2500.0},
                             {"", std::nullopt},
                             {".", std::nullopt},
                             {"1e", std::nullopt},
                             {"1,5", std::nullopt},
                             {"inf", std::nullopt},
                             {"nan", std::nullopt},
                             {"1e999", std::nullopt},
                             {"12abc", std::nullopt},
                         }));

struct FixedCase {
    float value;
    int decimals;
    const char* expected;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

// Rounding works on the shortest decimal text, not on the binary value. 0.35f is really about
// 0.34999999, which would round to 0.3, but its text 0.35 is a half and gives 0.4. A half moves
// away from zero on both sides, so -0.25 gives -0.3.
TEST_P(FormatFixedTest, RoundsTheDecimalTextHalfAwayFromZero) {
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().expected);
}

// A carry may add a digit in front: 99.96 becomes 100.0. Very large and very small values, whose
// shortest text may use an exponent, still have to come out in plain digits.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFixedTest,
                         ::testing::ValuesIn(std::vector<FixedCase>{
                             {12.34f, 1, "12.3"},
                             {0.0f, 1, "0.0"},
                             {7.0f, 1, "7.0"},
                             // Exact binary halves, which ties-to-even would round down.
                             {0.25f, 1, "0.3"},
                             {12.25f, 1, "12.3"},
                             {-0.25f, 1, "-0.3"},
                             // Below the half in binary, a half in the text it stands for.
                             {0.35f, 1, "0.4"},
                             {0.15f, 1, "0.2"},
                             {9.95f, 1, "10.0"},
                             {99.96f, 1, "100.0"},
                             {0.04f, 1, "0.0"},
                             {2.5f, 0, "3"},
                             {1.005f, 2, "1.01"},
                             {1e10f, 1, "10000000000.0"},
                             {1e-5f, 1, "0.0"},
                         }));

} // namespace
} // namespace kestal::fw
