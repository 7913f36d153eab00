/*
 * Checks the colours UIStyle gives for the countdown bar and for token glows. The countdown
 * colours come from a table of flavours and times, each row run as a test of its own through the
 * parameterised suite; the two glow colours are compared directly.
 */
#include "viewkit/UIStyle.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kestal {
namespace {

struct CountdownCase {
    EndingFlavour flavour;
    float timeRemaining;
    // Channels as shown, 0..255.
    float r, g, b;
};

// The flash moves the colour towards white by
// 0.5 sin(2 (5 - t)^2 - 1) + 0.5 in the last five seconds only.
const CountdownCase countdownCases[] = {
    {EndingFlavour::Grand, 10.0f, 255, 234, 119},
    {EndingFlavour::Grand, 5.0001f, 255, 234, 119},
    {EndingFlavour::Grand, 5.0f, 255, 235.66f, 129.78f},    // 0.079 of the way
    {EndingFlavour::Grand, 4.5f, 255, 239.47f, 154.40f},    // 0.260
    {EndingFlavour::Vile, 0.5f, 253.70f, 254.02f, 252.64f}, // 0.987, nearly white
    {EndingFlavour::Vile, 0.0f, 156, 181, 76},              // over: no flash
    {EndingFlavour::Vile, -2.0f, 156, 181, 76},
    {EndingFlavour::Melancholy, 2.5f, 255, 99.34f, 108.71f}, // 0.062
    {EndingFlavour::Melancholy, 7.0f, 255, 89, 99},
    {EndingFlavour::Pale, 3.0f, 255, 255, 255},
    {static_cast<EndingFlavour>(9), 10.0f, 255, 89, 99}, // any other flavour is melancholy's red
    {EndingFlavour::None, 10.0f, 148, 226, 239},
    {EndingFlavour::None, 4.5f, 148, 226, 239}, // never flashes
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountdownCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const CountdownCase& countdown, std::ostream* out) {
    *out << "flavour " << static_cast<int>(countdown.flavour) << " at " << countdown.timeRemaining << " s";
}

class CountdownColourTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownColourTest, FollowsTheEndingAndFlashesInTheLastSeconds) {
    const CountdownCase& c = GetParam();
    const fw::Colour colour = UIStyle::GetColorForCountdownBar(c.flavour, c.timeRemaining);
    // The tolerance is in steps of the 0..255 scale and leaves room for the table's values being
    // rounded to two decimals.
    EXPECT_NEAR(colour.r * 255, c.r, 0.05f);
    EXPECT_NEAR(colour.g * 255, c.g, 0.05f);
    EXPECT_NEAR(colour.b * 255, c.b, 0.05f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

// ValuesIn takes the whole array, so a new row needs no change here.
INSTANTIATE_TEST_SUITE_P(Table, CountdownColourTest, ::testing::ValuesIn(countdownCases));

TEST(UIStyleTest, GlowIsPinkAndWhiteOnHover) {
    EXPECT_EQ(UIStyle::GetGlowColor(TokenGlowColor::Default), fw::Colour::FromBytes(255, 168, 234));
    EXPECT_EQ(UIStyle::GetGlowColor(UIStyle::TokenGlowColor::OnHover), fw::Colour::White());
}

} // namespace
} // namespace kestal
