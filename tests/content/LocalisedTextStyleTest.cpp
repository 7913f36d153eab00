/*
 * Checks how a text's look is worked out from its current look, its original look, its options,
 * the contrast setting and the culture. Restyle is called as a plain function with the light and
 * dark colours passed in, so no text object or settings are needed. The last test fixes the
 * brightness rule that picks between those two colours.
 */
#include "content/language/LocalisedTextStyle.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// Neither sample is fully opaque, so a row can tell whether the original alpha was restored or
// replaced by the opaque contrast colour.
const fw::Colour LightGrey{0.8f, 0.8f, 0.8f, 0.6f};
const fw::Colour DarkBlue{0.1f, 0.1f, 0.5f, 0.9f};
const fw::Colour Light = fw::Colour::White();
const fw::Colour Dark = fw::Colour::Black();

// The original look is kept apart from the current one because switching contrast off must bring
// back what the text had before it was restyled.
struct RestyleCase {
    const char* name;
    TextLook current;
    TextLook original;
    LocalisedTextStyle::Options options;
    bool highContrast;
    const char* culture;
    TextLook expected;
};

class LocalisedTextStyleTest : public ::testing::TestWithParam<RestyleCase> {};

TEST_P(LocalisedTextStyleTest, Restyles) {
    const RestyleCase& c = GetParam();
    EXPECT_EQ(
        LocalisedTextStyle::Restyle(c.current, c.original, c.options, c.highContrast, c.culture, Light, Dark),
        c.expected);
}

// The options are, in order, following contrast, bold under contrast and forced bold; left empty,
// the first two are on. With contrast off the colour comes from the original look, but with
// contrast bold disabled the style stays that of the current look. Japanese and Chinese drop bold,
// whether their own or from contrast, unless it is forced.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalisedTextStyleTest,
    ::testing::ValuesIn(std::vector<RestyleCase>{
        {"LightTextTurnsOpaqueWhiteAndBold", {LightGrey}, {LightGrey}, {}, true, "en", {Light, true}},
        {"DarkTextTurnsOpaqueBlack", {DarkBlue}, {DarkBlue}, {}, true, "en", {Dark, true}},
        {"OffGivesBackTheOwnColourAlphaAndStyle",
         {Light, true, false},
         {LightGrey, false, true},
         {},
         false,
         "en",
         {LightGrey, false, true}},
        {"NoContrastBoldKeepsTheStyle",
         {DarkBlue, false, true},
         {DarkBlue},
         {true, false},
         true,
         "en",
         {Dark, false, true}},
        {"NoContrastBoldOffKeepsTheCurrentStyle",
         {Light, true},
         {LightGrey},
         {true, false},
         false,
         "en",
         {LightGrey, true}},
        {"NotFollowingContrastKeepsEverything",
         {DarkBlue, true},
         {LightGrey},
         {false},
         true,
         "en",
         {DarkBlue, true}},
        {"ContrastBoldIsDroppedInJapanese", {LightGrey}, {LightGrey}, {}, true, "jp", {Light, false}},
        {"OwnBoldIsDroppedInChinese",
         {LightGrey, true},
         {LightGrey, true},
         {},
         false,
         "zh-hans",
         {LightGrey, false}},
        {"ForcedBoldStaysInChinese",
         {LightGrey},
         {LightGrey},
         {true, true, true},
         false,
         "zh-hans",
         {LightGrey, true}},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(LocalisedTextStyleContrastTest, TheSplitIsAtHalfLuminance) {
    EXPECT_FLOAT_EQ(LocalisedTextStyle::Luminance({1, 1, 1}), 1.0f);
    EXPECT_FLOAT_EQ(LocalisedTextStyle::Luminance({0, 1, 0}), 0.587f);
    // Green has a luminance of 0.587, above one half, so it maps to the light colour. Red falls
    // below and maps to dark, whatever its alpha.
    EXPECT_EQ(LocalisedTextStyle::ContrastColour({0, 1, 0}, Light, Dark), Light);
    EXPECT_EQ(LocalisedTextStyle::ContrastColour({1, 0, 0, 0.2f}, Light, Dark), Dark);
    // Exactly one half counts as dark; light needs more than that.
    EXPECT_EQ(LocalisedTextStyle::ContrastColour({0.5f, 0.5f, 0.5f}, Light, Dark), Dark);
}

} // namespace
} // namespace kestal
