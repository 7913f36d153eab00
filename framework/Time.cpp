/*
 * Keeps one process-wide frame clock that Advance moves on and the getters read, so times and
 * frame count stay the same between two calls of it.
 */
#include "framework/Time.h"

#include <algorithm>

namespace kestal::fw {

namespace {

struct Clock {
    float delta = 0;
    double now = 0;
    float realDelta = 0;
    double realSinceStart = 0;
    float scale = 1;
    std::uint64_t frameCount = 0;
};

Clock clock;

} // namespace

float Time::Delta() {
    return clock.delta;
}
double Time::Now() {
    return clock.now;
}
float Time::RealDelta() {
    return clock.realDelta;
}
double Time::RealSinceStart() {
    return clock.realSinceStart;
}
float Time::Scale() {
    return clock.scale;
}
void Time::SetScale(float scale) {
    clock.scale = std::max(0.0f, scale);
}
std::uint64_t Time::FrameCount() {
    return clock.frameCount;
}

void Time::Advance(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    clock.realDelta = static_cast<float>(realDelta);
    clock.realSinceStart += realDelta;
    // The cap comes after scaling: 0.5 s at scale 1 gives 1/3, at scale 0.5 it gives 0.25. A new
    // scale counts from the next Advance.
    clock.delta = std::min(static_cast<float>(realDelta) * clock.scale, MaxDelta);
    clock.now += clock.delta;
    ++clock.frameCount;
}

void Time::ResetForTests() {
    clock = Clock{};
}

} // namespace kestal::fw
