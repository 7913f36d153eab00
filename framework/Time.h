#pragma once

#include <cstdint>

namespace kestal::fw {

// The frame clock. Game time is real time times the scale, with each frame's
// game delta capped so a long stall (an import, the app in the background)
// does not make timers and fades jump; real time is never scaled or capped.
class Time {
public:
    static constexpr float MaxDelta = 1.0f / 3.0f;

    static float Delta();
    static double Now();
    static float RealDelta();
    static double RealSinceStart();
    static float Scale();
    static void SetScale(float scale);
    static std::uint64_t FrameCount();

    // Called by the frame loop once per frame with the real seconds elapsed.
    static void Advance(double realDelta);
    static void ResetForTests();
};

} // namespace kestal::fw
