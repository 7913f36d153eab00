#include "framework/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal::fw {

namespace {
// The circle formulas take a root of a value that rounding can push just
// below zero at the ends of the range.
float SafeSqrt(float v) {
    return std::sqrt(std::max(v, 0.0f));
}
} // namespace

float Ease::QuartOut(float t) {
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}

float Ease::CircIn(float t) {
    return 1.0f - SafeSqrt(1.0f - t * t);
}

float Ease::CircOut(float t) {
    const float u = t - 1.0f;
    return SafeSqrt(1.0f - u * u);
}

float Ease::CircInOut(float t) {
    if (t < 0.5f) {
        return (1.0f - SafeSqrt(1.0f - 4.0f * t * t)) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (SafeSqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

float Ease::SineInOut(float t) {
    return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
}

float Ease::Apply(EaseType type, float t) {
    switch (type) {
    case EaseType::Linear:
        return Linear(t);
    case EaseType::QuadOut:
        return QuadOut(t);
    case EaseType::QuartOut:
        return QuartOut(t);
    case EaseType::CircIn:
        return CircIn(t);
    case EaseType::CircOut:
        return CircOut(t);
    case EaseType::CircInOut:
        return CircInOut(t);
    case EaseType::SineInOut:
        return SineInOut(t);
    }
    return t;
}

} // namespace kestal::fw
