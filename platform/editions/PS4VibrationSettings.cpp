/*
 * Turns a time into a whole motor strength.
 */
#include "platform/editions/PS4VibrationSettings.h"

#include "framework/MathUtilities.h"

#include <algorithm>

namespace kestal {

int PS4VibrationSettings::EvaluateCurve(const fw::Curve& curve, float time) const {
    // The zero-length test has to come before the division by Duration below.
    if (time < 0 || fw::Approximately(Duration, 0.0f) || time > Duration)
        return 0;
    const float strength = std::clamp(curve.Evaluate(time / Duration), 0.0f, 1.0f) * 255.0f;
    return std::clamp(fw::RoundHalfToEven(strength), 0, 255);
}

} // namespace kestal
