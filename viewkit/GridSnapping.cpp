#include "viewkit/GridSnapping.h"

#include <algorithm>
#include <cmath>

namespace kestal {

namespace {

float& GridSize() {
    static float size = 0;
    return size;
}

} // namespace

float GridSnapping::GridSnapSize() {
    return GridSize();
}
void GridSnapping::SetGridSnapSize(float size) {
    GridSize() = size;
}

float GridSnapping::SnapCoordinate(float value, float step) {
    // Single precision with the reciprocal, rounded half to even, clamped so
    // that a wild position from a save cannot overflow the conversion.
    const float steps = std::nearbyint(value * (1.0f / step));
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    const int whole = std::isnan(steps) ? 0 : static_cast<int>(std::clamp(steps, -limit, limit));
    return step * static_cast<float>(whole);
}

void GridSnapping::ResetForTests() {
    GridSize() = 0;
}

} // namespace kestal
