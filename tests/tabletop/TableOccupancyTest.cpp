#include "tabletop/TableOccupancy.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kestal {
namespace {

bool AnyOverlaps(const std::vector<fw::Rect>& taken, const fw::Rect& rect) {
    for (const fw::Rect& other : taken)
        if (rect.Overlaps(other))
            return true;
    return false;
}

// The grid only narrows what is tested: it answers as testing every
// rectangle would, for rectangles in, across and far outside its cells, of
// card and verb sizes and of none.
TEST(TableOccupancyTest, AnswersAsTestingEveryTakenPlaceWould) {
    std::mt19937 random(15);
    std::uniform_real_distribution<float> along(-1800, 1800);
    std::uniform_real_distribution<float> size(0, 260);
    std::vector<fw::Rect> taken;
    for (int i = 0; i < 500; ++i)
        taken.push_back({along(random), along(random) / 2, size(random), size(random)});
    taken.push_back({40000, 40000, 110, 170}); // one thrown far off the table
    const TableOccupancy occupancy(taken);
    int overlapping = 0;
    for (int i = 0; i < 5000; ++i) {
        const fw::Rect rect{along(random) * 1.5f, along(random), size(random), size(random)};
        const bool expected = AnyOverlaps(taken, rect);
        overlapping += expected;
        ASSERT_EQ(occupancy.Overlaps(rect), expected)
            << rect.x << ", " << rect.y << " " << rect.width << "x" << rect.height;
    }
    EXPECT_GT(overlapping, 500);
    EXPECT_LT(overlapping, 4500);
    // Touching edges do not count.
    const TableOccupancy one({{0, 0, 110, 170}});
    EXPECT_FALSE(one.Overlaps({110, 0, 110, 170}));
    EXPECT_TRUE(one.Overlaps({109, 169, 110, 170}));
    EXPECT_FALSE(TableOccupancy({}).Overlaps({0, 0, 10, 10}));
}

} // namespace
} // namespace kestal
