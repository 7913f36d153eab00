/*
 * Maps linear progress to eased progress, with a function for each curve and Apply to pick one at
 * run time. Apart from rounding, the curves start at 0 and end at 1.
 */
#include "framework/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal::fw {

namespace {
// The circle formulas take a root of a value that rounding can push just
// below zero at the ends of the range.
float SafeSqrt(float value) {
    return std::sqrt(std::max(value, 0.0f));
}
} // namespace

float Ease::QuartOut(float progress) {
    // Runs from -1 to 0, so the fourth power shrinks quickly: progress 0.5 gives 1 - 0.0625 =
    // 0.9375.
    const float u = progress - 1.0f;
    return 1.0f - u * u * u * u;
}

float Ease::CircIn(float progress) {
    return 1.0f - SafeSqrt(1.0f - progress * progress);
}

float Ease::CircOut(float progress) {
    const float u = progress - 1.0f;
    return SafeSqrt(1.0f - u * u);
}

float Ease::CircInOut(float progress) {
    // The first half is CircIn at double pace and half height, the second is CircOut treated
    // likewise; they meet at 0.5.
    if (progress < 0.5f) {
        return (1.0f - SafeSqrt(1.0f - 4.0f * progress * progress)) / 2.0f;
    }
    const float u = 2.0f * progress - 2.0f;
    return (SafeSqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

float Ease::SineInOut(float progress) {
    return -(std::cos(std::numbers::pi_v<float> * progress) - 1.0f) / 2.0f;
}

float Ease::Apply(EaseType type, float progress) {
    switch (type) {
    case EaseType::Linear:
        return Linear(progress);
    case EaseType::QuadOut:
        return QuadOut(progress);
    case EaseType::QuartOut:
        return QuartOut(progress);
    case EaseType::CircIn:
        return CircIn(progress);
    case EaseType::CircOut:
        return CircOut(progress);
    case EaseType::CircInOut:
        return CircInOut(progress);
    case EaseType::SineInOut:
        return SineInOut(progress);
    }
    // Reached only by a value outside the enumerators, which leaves progress as it is.
    return progress;
}

} // namespace kestal::fw
