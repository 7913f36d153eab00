#pragma once

#include <optional>
#include <span>
#include <string>

namespace kestal {

// Where the status bar's right edge sits, and which fold animation plays,
// for the screen's shape (width over height) and the interface scale. The
// numbers are offsets from the right edge of the interface canvas (1080
// units high before the interface scale), tuned per shape so that the bar
// ends at about the same place on every screen.
//
// Only the scales 0.75, 1 and from 1.25 up have a column; the interface
// size setting steps so that the scale lands on one of them. Any other
// scale leaves the bar where it is and plays no animation.
class StatusBarPlacement {
public:
    // The bar's right edge offset; nothing for a scale without a column.
    static std::optional<float> RightOffset(float aspectRatio, float scale);
    // The animator trigger that folds and unfolds the bar ("169_100").
    static std::optional<std::string> FoldTrigger(float aspectRatio, float scale);
    // Every trigger, for building the animator.
    static std::span<const char* const> AllTriggers();

private:
    // 0 for 4:3-like screens up to 3 for the widest.
    static int ShapeRow(float aspectRatio);
    static std::optional<int> ScaleColumn(float scale);
};

} // namespace kestal
