#pragma once

namespace kestal::fw {

// Easing curves over t in 0..1 (values outside are not clamped, so callers
// that need a bounded result clamp it themselves).
enum class EaseType { Linear, QuadOut, QuartOut, CircIn, CircOut, CircInOut, SineInOut };

struct Ease {
    static float Linear(float progress) { return progress; }
    static float QuadOut(float progress) { return progress * (2.0f - progress); }
    static float QuartOut(float progress);
    static float CircIn(float progress);
    static float CircOut(float progress);
    static float CircInOut(float progress);
    static float SineInOut(float progress);
    static float Apply(EaseType type, float progress);
};

} // namespace kestal::fw
