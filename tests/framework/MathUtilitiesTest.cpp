/*
 * Checks RoundHalfToEven and Approximately against tables of inputs, with one parameterised test
 * per function running over its rows. The rows concentrate on exact halves, the ends of the int
 * range, values that are not finite, and numbers next to a tolerance. One further test changes the
 * floating-point rounding mode, which is state shared by the whole thread.
 */
#include "framework/MathUtilities.h"

#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kestal::fw {
namespace {

struct RoundCase {
    double value;
    int expected;
};

class RoundHalfToEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfToEvenTest, RoundsDoublesAndFloats) {
    const auto [value, expected] = GetParam();
    EXPECT_EQ(RoundHalfToEven(value), expected) << value;
    // The float overload is tried only with values a float holds exactly. 0.49999999999999994, for
    // one, would turn into 0.5f, a different question. NaN is not equal to itself and so is tried
    // as a double only.
    if (static_cast<double>(static_cast<float>(value)) == value) {
        EXPECT_EQ(RoundHalfToEven(static_cast<float>(value)), expected) << value;
    }
}

// A double holds both int limits exactly, and halves next to them too. intMax - 0.5 is therefore a
// true tie, which goes to the even neighbour 2147483646.
constexpr double intMax = std::numeric_limits<int>::max();
constexpr double intMin = std::numeric_limits<int>::min();

// Values beyond the int range, infinity included, end at the nearest limit, and NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfToEvenTest,
                         ::testing::ValuesIn(std::vector<RoundCase>{
                             {0.5, 0},
                             {1.5, 2},
                             {2.5, 2},
                             {3.5, 4},
                             {-0.5, 0},
                             {-1.5, -2},
                             {-2.5, -2},
                             {2.4999, 2},
                             {2.5001, 3},
                             {-2.5001, -3},
                             {0.49999999999999994, 0}, // x + 0.5 rounds up to 1 in doubles
                             {7.0, 7},
                             {-0.0, 0},
                             {intMax - 0.5, std::numeric_limits<int>::max() - 1},
                             {intMax + 10.0, std::numeric_limits<int>::max()},
                             {intMin - 10.0, std::numeric_limits<int>::min()},
                             {1e300, std::numeric_limits<int>::max()},
                             {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()},
                             {std::numeric_limits<double>::quiet_NaN(), 0},
                         }));

TEST(RoundHalfToEvenTest, IgnoresTheRoundingMode) {
    const int previous = std::fegetround();
    std::fesetround(FE_UPWARD);
    // Rounding by the current mode would give 3 for both values. The results are kept in locals so
    // that the mode is restored before the checks run.
    const int half = RoundHalfToEven(2.5);
    const int below = RoundHalfToEven(2.2f);
    std::fesetround(previous);
    EXPECT_EQ(half, 2);
    EXPECT_EQ(below, 2);
}

struct ApproximatelyCase {
    float a;
    float b;
    bool expected;
};

class ApproximatelyTest : public ::testing::TestWithParam<ApproximatelyCase> {};

TEST_P(ApproximatelyTest, UsesARelativeToleranceWithAFloorNearZero) {
    const auto [a, b, expected] = GetParam();
    EXPECT_EQ(Approximately(a, b), expected) << a << " vs " << b;
    // Run in both orders, since a tolerance taken from just one argument could give different
    // answers.
    EXPECT_EQ(Approximately(b, a), expected) << "symmetric: " << b << " vs " << a;
}

// The smallest positive float. Its small multiples are exact, so 7 and 8 steps can sit on either
// side of the floor; this needs denormals not to be flushed to zero.
constexpr float tiny = std::numeric_limits<float>::denorm_min();

// Around 1000 a difference of 0.0005 passes and 0.002 does not. Between 0 and 1e-30 the difference
// is the whole magnitude, so the relative tolerance cannot help, and the floor is far smaller.
INSTANTIATE_TEST_SUITE_P(Cases, ApproximatelyTest,
                         ::testing::ValuesIn(std::vector<ApproximatelyCase>{
                             {1.0f, 1.0f, true},
                             {0.0f, 0.0f, true},
                             {0.0f, -0.0f, true},
                             {1000.0f, 1000.0005f, true}, // 5e-7 of the magnitude
                             {1000.0f, 1000.002f, false}, // 2e-6 of the magnitude
                             {1.0f, 1.0f + 1e-7f, true},  // one step of a float
                             {0.0f, 7 * tiny, true},      // below the floor
                             {0.0f, 8 * tiny, false},     // the floor is exclusive
                             {0.0f, 1e-30f, false},
                             {-1.0f, 1.0f, false},
                             {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
                         }));

} // namespace
} // namespace kestal::fw
