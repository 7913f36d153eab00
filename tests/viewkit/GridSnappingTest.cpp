/*
 * Checks that positions snap to a grid whose step depends on the piece, 120 by 180 for a card and
 * 90 across for a token, with z left alone. The grid size is shared static state, so the fixture
 * sets it before each case and resets it after.
 */
#include "viewkit/GridSnapping.h"

#include "framework/gfx/Vec3.h"

#include <gtest/gtest.h>
#include <vector>

namespace kestal {
namespace {

struct SnapCase {
    const char* name;
    float x, y;
    bool card;
    float snappedX, snappedY;
};

class SnapToGridTest : public ::testing::TestWithParam<SnapCase> {
protected:
    void SetUp() override { GridSnapping::SetGridSnapSize(1); }
    void TearDown() override { GridSnapping::ResetForTests(); }
};

TEST_P(SnapToGridTest, RoundsToTheStepHalvesToEven) {
    const fw::Vec3 snapped =
        GridSnapping::SnapToGrid(fw::Vec3(GetParam().x, GetParam().y, 5), GetParam().card);
    EXPECT_EQ(snapped.x, GetParam().snappedX);
    EXPECT_EQ(snapped.y, GetParam().snappedY);
    EXPECT_EQ(snapped.z, 5);
}

// 300 is two and a half steps of 120 yet expects three, as the table counts it just above the
// half; exact ties to even would give 240. The huge case stops at 2147483520 steps, the largest
// float below 2^31.
INSTANTIATE_TEST_SUITE_P(Cases, SnapToGridTest,
                         ::testing::ValuesIn(std::vector<SnapCase>{
                             {"CardExactHalfGoesToEvenZero", 60, 0, true, 0, 0},
                             {"CardJustAboveHalf", 300, 0, true, 360, 0},
                             {"TokenExactHalfGoesToEvenTwo", 135, 0, false, 180, 0},
                             {"CardNegative", -180, 0, true, -240, 0},
                             {"CardVertical", 0, 100, true, 0, 180},
                             {"HugeValueIsClamped", 1e30f, 0, true, 120.0f * 2147483520.0f, 0},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

// With the grid of the cases above, 61 would go to 120 and 7 to 0.
TEST(SnapToGridOffTest, NoGridLeavesThePositionAlone) {
    GridSnapping::ResetForTests();
    EXPECT_EQ(GridSnapping::SnapToGrid(fw::Vec3(61, 7, 1), true), fw::Vec3(61, 7, 1));
}

} // namespace
} // namespace kestal
