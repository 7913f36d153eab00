/*
 * Checks the status bar's placement table by feeding it screen sizes and interface scales. Each
 * case asks for two answers from the same ratio and scale, the bar's right offset and the name of
 * its fold trigger, and a pair the table does not cover must give neither.
 */
#include "situations/statusbar/StatusBarPlacement.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kestal {
namespace {

// An empty offset or trigger means that no answer is expected. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct PlacementCase {
    const char* name;
    float width;
    float height;
    float scale;
    std::optional<float> rightOffset;
    std::optional<std::string> trigger;
};

class StatusBarPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StatusBarPlacementTest, FollowsTheScreensShapeAndTheInterfaceScale) {
    const PlacementCase& c = GetParam();
    // The ratio decides, not the pixels: 1600 by 720 is about 2.22 and 1680 by 720 about 2.33, and
    // both expect names starting with 219.
    EXPECT_EQ(StatusBarPlacement::RightOffset(c.width / c.height, c.scale), c.rightOffset);
    EXPECT_EQ(StatusBarPlacement::FoldTrigger(c.width / c.height, c.scale), c.trigger);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StatusBarPlacementTest,
    ::testing::Values(PlacementCase{"Wide16x9AtOne", 1280, 720, 1.0f, -685.0f, "169_100"},
                      PlacementCase{"FourByThreeAtThreeQuarters", 1024, 768, 0.75f, -684.0f, "43_75"},
                      PlacementCase{"FourByThreeAtFiveQuarters", 1024, 768, 1.25f, -17.0f, "43_125"},
                      PlacementCase{"EighteenByNineAtOne", 1440, 720, 1.0f, -927.0f, "189_100"},
                      PlacementCase{"Phone20x9AtOneAndAHalf", 1600, 720, 1.5f, -687.0f, "219_125"},
                      PlacementCase{"Phone21x9AtThreeQuarters", 1680, 720, 0.75f, -1818.0f, "219_75"},
                      // 1.4 and 1.9 still belong to the narrower shape.
                      PlacementCase{"ExactlyOnePointFour", 1400, 1000, 1.0f, -248.0f, "43_100"},
                      PlacementCase{"ExactlyOnePointNine", 1900, 1000, 1.0f, -685.0f, "169_100"},
                      PlacementCase{"AScaleBetweenColumnsLeavesTheBar", 1280, 720, 1.1f, std::nullopt,
                                    std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace kestal
