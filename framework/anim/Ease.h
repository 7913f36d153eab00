#pragma once

namespace kestal::fw {

// Easing curves over t in 0..1 (values outside are not clamped, so callers
// that need a bounded result clamp it themselves).
enum class EaseType { Linear, QuadOut, QuartOut, CircIn, CircOut, CircInOut, SineInOut };

struct Ease {
    static float Linear(float t) { return t; }
    static float QuadOut(float t) { return t * (2.0f - t); }
    static float QuartOut(float t);
    static float CircIn(float t);
    static float CircOut(float t);
    static float CircInOut(float t);
    static float SineInOut(float t);
    static float Apply(EaseType type, float t);
};

} // namespace kestal::fw
