/*
 * Turns a screen shape and an interface scale into a row and a column, then reads the bar's offset
 * or its animation trigger from two tables laid out alike. Both lookups return nothing when the
 * scale has no column.
 */
#include "situations/statusbar/StatusBarPlacement.h"

namespace kestal {

namespace {

constexpr int Rows = 4;
constexpr int Columns = 3;

constexpr float RightOffsets[Rows][Columns] = {
    {-684.0f, -248.0f, -17.0f},
    {-1292.0f, -685.0f, -412.0f},
    {-1618.0f, -927.0f, -584.4f},
    {-1818.0f, -1060.0f, -687.0f},
};

// The same grid as RightOffsets, flattened row by row, so the order of the entries matters.
constexpr const char* Triggers[Rows * Columns] = {
    "43_75",  "43_100",  "43_125",  "169_75", "169_100", "169_125",
    "189_75", "189_100", "189_125", "219_75", "219_100", "219_125",
};

} // namespace

int StatusBarPlacement::ShapeRow(float aspectRatio) {
    // Each bound belongs to the lower row: 16:9, about 1.78, gives row 1, and exactly 2.0 gives
    // row 2.
    if (aspectRatio <= 1.4f) {
        return 0;
    }
    if (aspectRatio <= 1.9f) {
        return 1;
    }
    return aspectRatio <= 2.0f ? 2 : 3;
}

std::optional<int> StatusBarPlacement::ScaleColumn(float scale) {
    // Exact comparison works here because 0.75 and 1 have exact float values. A scale of 1.1
    // matches nothing.
    if (scale == 0.75f) {
        return 0;
    }
    if (scale == 1.0f) {
        return 1;
    }
    if (scale >= 1.25f) {
        return 2;
    }
    return std::nullopt;
}

std::optional<float> StatusBarPlacement::RightOffset(float aspectRatio, float scale) {
    const std::optional<int> column = ScaleColumn(scale);
    if (!column) {
        return std::nullopt;
    }
    return RightOffsets[ShapeRow(aspectRatio)][*column];
}

std::optional<std::string> StatusBarPlacement::FoldTrigger(float aspectRatio, float scale) {
    const std::optional<int> column = ScaleColumn(scale);
    if (!column) {
        return std::nullopt;
    }
    // At 16:9 and scale 1 the index is 1 * 3 + 1 = 4, which is "169_100"; RightOffset reads -685
    // for the same pair.
    return Triggers[ShapeRow(aspectRatio) * Columns + *column];
}

std::span<const char* const> StatusBarPlacement::AllTriggers() {
    return Triggers;
}

} // namespace kestal
