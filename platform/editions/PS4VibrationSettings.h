#pragma once

#include "framework/anim/Curve.h"

#include <cstdint>

namespace kestal {

// A console edition's controller rumble: two motor curves over a duration.
// Nothing rumbles in this edition; the curve's reading stays for code
// shared with that edition.
class PS4VibrationSettings {
public:
    enum class PS4Controller : std::int32_t {
        Controller0 = 0,
        Controller1 = 1,
        Controller2 = 2,
        Controller3 = 3,
        All = 4
    };

    fw::Curve SmallMotorCurve = fw::Curve::Linear01();
    fw::Curve LargeMotorCurve = fw::Curve::Linear01();
    PS4Controller Controller = PS4Controller::Controller0;
    float Duration = 1;

    // A motor strength 0..255 at a time into the rumble: 0 before it, after
    // it and when it has no length; otherwise the curve at time / Duration,
    // clamped to 0..1, times 255, rounded with halves to the even neighbour.
    int EvaluateCurve(const fw::Curve& curve, float time) const;
};

} // namespace kestal
