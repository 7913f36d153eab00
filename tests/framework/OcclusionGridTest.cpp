/*
 * Checks which parts of a box OcclusionGrid reports as visible once covers have been added, by
 * total area and by the boxes returned.
 */
#include "framework/gfx/OcclusionGrid.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal::fw {
namespace {

// Overlapping boxes would be counted twice, so a matching area also speaks for parts that do not
// overlap.
int Area(const std::vector<PixelBox>& boxes) {
    int area = 0;
    for (const PixelBox& box : boxes) {
        area += box.width * box.height;
    }
    return area;
}

TEST(OcclusionGridTest, ReportsWhatNoCoverHides) {
    struct Case {
        std::string what;
        std::vector<PixelBox> covers;
        PixelBox box;
        int visibleArea;
    };
    // Only tiles covered entirely are hidden. With tiles 8 wide, a cover from x = 4 to 24 hides 8
    // to 24, leaving 16 * 8 = 128 of the 256 pixels. The last tile is cut off at 100, so a cover
    // from 96 to 100 fills it.
    const std::vector<Case> cases{
        {"nothing in front", {}, {10, 10, 30, 20}, 600},
        {"wholly behind a larger cover", {{0, 0, 64, 64}}, {8, 8, 16, 16}, 0},
        {"left half behind", {{0, 0, 16, 64}}, {0, 0, 32, 16}, 256},
        {"a cover smaller than a tile hides nothing", {{3, 3, 10, 10}}, {0, 0, 16, 16}, 256},
        {"a cover off the tile grid hides only whole tiles", {{4, 0, 20, 64}}, {0, 0, 32, 8}, 128},
        {"two covers add up", {{0, 0, 16, 64}, {16, 0, 16, 64}}, {0, 0, 32, 32}, 0},
        {"what lies off the output stays visible", {{0, 0, 100, 100}}, {-10, 0, 20, 10}, 100},
        {"a cover reaching the output's edge covers its last tiles", {{96, 0, 4, 100}}, {96, 0, 4, 96}, 0},
    };
    for (const Case& c : cases) {
        OcclusionGrid grid(100, 100);
        for (const PixelBox& cover : c.covers) {
            grid.Cover(cover);
        }
        const auto visible = grid.Uncovered(c.box);
        EXPECT_EQ(Area(visible), c.visibleArea) << c.what;
        for (const PixelBox& part : visible) {
            EXPECT_EQ(part.Intersect(c.box), part) << c.what << ": a part outside the box";
        }
    }
}

TEST(OcclusionGridTest, RowsWithTheSameGapBecomeOneBox) {
    OcclusionGrid grid(64, 64);
    grid.Cover({0, 0, 16, 64});
    grid.Cover({48, 0, 16, 64});
    const auto visible = grid.Uncovered({0, 0, 64, 64});
    // The gap from x = 16 to 48 is the same in each row of tiles, so the rows are merged and not
    // returned as separate strips.
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible.front(), (PixelBox{16, 0, 32, 64}));
}

} // namespace
} // namespace kestal::fw
