#pragma once

#include "framework/Task.h"

namespace kestal::test {

// A task host a test steps by hand: each Step advances the frame clock and
// resumes every task once, as one frame of the game would.
class ManualTaskHost {
public:
    fw::TaskHandle Run(fw::Task task) { return _host.Run(std::move(task)); }
    void Step(double seconds = 1.0 / 60);
    // Steps until no task is running, at most maxFrames; the frames stepped.
    int RunUntilIdle(int maxFrames = 10000, double secondsPerFrame = 1.0 / 60);
    std::size_t RunningCount() const { return _host.RunningCount(); }
    fw::TaskHost& Host() { return _host; }

private:
    fw::TaskHost _host;
};

} // namespace kestal::test
