/*
 * Checks the numeric functions behind animation: easing shapes, keyed curves and smooth noise.
 * Easing types are run through their common contract by a parameterised test, and their shapes are
 * pinned at the middle by exact values. Curves are checked at, between and outside their keys, and
 * noise by walking along a line in small steps.
 */
#include "framework/anim/Ease.h"

#include "framework/anim/Curve.h"
#include "framework/anim/Noise.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class EaseEndsTest : public ::testing::TestWithParam<EaseType> {};

TEST_P(EaseEndsTest, StartsAtZeroEndsAtOneAndRises) {
    EXPECT_NEAR(Ease::Apply(GetParam(), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Ease::Apply(GetParam(), 1.0f), 1.0f, 1e-6f);
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        const float value = Ease::Apply(GetParam(), i / 100.0f);
        // Flat stretches pass; only a fall larger than the rounding slack fails.
        EXPECT_GE(value, previous - 1e-6f);
        previous = value;
    }
}

INSTANTIATE_TEST_SUITE_P(All, EaseEndsTest,
                         ::testing::Values(EaseType::Linear, EaseType::QuadOut, EaseType::QuartOut,
                                           EaseType::CircIn, EaseType::CircOut, EaseType::CircInOut,
                                           EaseType::SineInOut));

TEST(EaseTest, ShapesAtTheMiddle) {
    EXPECT_NEAR(Ease::CircOut(0.5f), std::sqrt(0.75f), 1e-6f);
    EXPECT_NEAR(Ease::CircIn(0.5f), 1.0f - std::sqrt(0.75f), 1e-6f);
    // The remaining half to the fourth power is 0.0625.
    EXPECT_NEAR(Ease::QuartOut(0.5f), 1.0f - 0.0625f, 1e-6f);
    EXPECT_NEAR(Ease::QuadOut(0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Ease::CircInOut(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Ease::SineInOut(0.5f), 0.5f, 1e-6f);
    // Just past the end the circle formulas stay finite.
    EXPECT_TRUE(std::isfinite(Ease::CircOut(2.5f)));
}

TEST(CurveTest, InterpolatesBetweenKeysAndHoldsOutside) {
    // The keys are given out of order on purpose. Sorted, 0.75 lies halfway between 1.0 and 0.5,
    // giving 0.75.
    Curve curve{{0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 0.5f);
    // A curve without keys returns its input.
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.3f);
}

TEST(NoiseTest, SmoothBoundedAndRepeatable) {
    float previous = Noise::Perlin(0.0f, 0.37f);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 1; i < 2000; ++i) {
        const float value = Noise::Perlin(i * 0.01f, 0.37f);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        EXPECT_LT(std::abs(value - previous), 0.05f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        previous = value;
    }
    // Without this a constant would pass the checks above.
    EXPECT_GT(highest - lowest, 0.3f);
    EXPECT_EQ(Noise::Perlin(12.3f, 4.5f), Noise::Perlin(12.3f, 4.5f));
}

} // namespace
} // namespace kestal::fw
