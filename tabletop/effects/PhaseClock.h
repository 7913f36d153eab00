#pragma once

namespace kestal {

// Times one phase of an effect frame by frame on game time:
//
//     for (PhaseClock clock(duration); clock.Tick();) {
//         SetAlpha(1 - clock.Done());
//         co_await fw::NextFrame();
//     }
//
// Each tick while the elapsed time is below the duration adds the frame's
// duration. A duration that is not above 0 (or not a number) never ticks,
// so nothing divides by it and nothing waits.
//
// A phase is a loop in the effect's one task, not a task of its own joined
// with a step function: GCC 12 destroys the captures of a lambda passed
// inside a co_await expression twice.
class PhaseClock {
public:
    explicit PhaseClock(float duration) : _duration(duration) {}

    // False once the phase is over.
    bool Tick();
    // The elapsed share of the phase; above 1 in its last frame.
    float Done() const { return _elapsed / _duration; }

private:
    float _duration;
    float _elapsed = 0.0f;
};

} // namespace kestal
