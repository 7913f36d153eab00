#include "framework/MathUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestal::fw {

int RoundHalfToEven(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping first keeps the fraction below exact: x - floor(x) loses no
    // bits for any double of this size.
    const double clamped = std::clamp(value, lowest, highest);
    const double below = std::floor(clamped);
    const double fraction = clamped - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return static_cast<int>(std::min(rounded, highest));
}

int RoundHalfToEven(float value) {
    // Every float is exactly a double, so the halves stay halves.
    return RoundHalfToEven(static_cast<double>(value));
}

bool Approximately(float left, float right) {
    const float relative = 1e-6f * std::max(std::fabs(left), std::fabs(right));
    const float nearZero = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::fabs(left - right) < std::max(relative, nearZero);
}

} // namespace kestal::fw
