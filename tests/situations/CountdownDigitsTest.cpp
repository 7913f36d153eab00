#include "framework/gfx/FontAsset.h"
#include "framework/gfx/TextLayout.h"

#include <gtest/gtest.h>
#include <string>

namespace kestal {
namespace {

// A countdown is centred in its badge and its ring: it stays still as it
// counts only while every digit of the culture's face is as wide as the
// others, at the sizes a phone draws it.
TEST(CountdownDigitsTest, EveryDigitIsAsWideAsTheOthersInEachCulturesFace) {
    for (const char* culture : {"en", "ru", "zh-hans", "jp"}) {
        for (const float pixelScale : {0.57f, 1.0f}) {
            SCOPED_TRACE(std::string(culture) + " at " + std::to_string(pixelScale));
            fw::TextSettings settings;
            settings.font = fw::FontAsset::ForCulture(culture);
            settings.fontSize = 30;
            settings.bold = true;
            settings.wrap = false;
            settings.pixelScale = pixelScale;
            const auto width = [&settings](char digit) {
                const std::string time = std::string("\u2007") + digit + digit + ".0\u79D2";
                return fw::TextLayout::Build(time, settings, {500, 100}).size.x;
            };
            for (char digit = '1'; digit <= '9'; ++digit) {
                EXPECT_FLOAT_EQ(width(digit), width('0')) << digit;
            }
        }
    }
}

} // namespace
} // namespace kestal
