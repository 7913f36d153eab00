/*
 * Steps tasks by hand, moving the clock before it resumes them so that they wake to the new time.
 */
#include "tests/support/ManualTaskHost.h"

#include "framework/Time.h"

namespace kestal::test {

void ManualTaskHost::Step(double seconds) {
    fw::Time::Advance(seconds);
    _host.Resume();
}

int ManualTaskHost::RunUntilIdle(int maxFrames, double secondsPerFrame) {
    int frames = 0;
    // A result equal to maxFrames can mean that tasks are still running.
    while (_host.RunningCount() > 0 && frames < maxFrames) {
        Step(secondsPerFrame);
        ++frames;
    }
    return frames;
}

} // namespace kestal::test
