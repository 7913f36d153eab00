/*
 * Drives coroutines one resume at a time and decides when their frames are destroyed.
 * TaskState::Step calls Task::Advance, which tests the wait stored in the promise or steps a
 * joined child first. The wait functions build the conditions it tests.
 */
#include "framework/TaskCoroutine.h"

#include "framework/Log.h"
#include "framework/Time.h"

#include <exception>

namespace kestal::fw {

Task::promise_type::~promise_type() {
    // Destroying a waiting task this way also destroys the whole chain of tasks it joins.
    if (child)
        child.destroy();
}

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception so its type can be matched below.
        throw;
    } catch (const std::exception& error) {
        Log(MessageLevel::Error, std::string("A task ended with an exception: ") + error.what());
    } catch (...) {
        Log(MessageLevel::Error, "A task ended with an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Task::~Task() {
    if (_handle)
        _handle.destroy();
}

bool Task::Advance(Handle handle) {
    auto& promise = handle.promise();
    if (promise.child) {
        if (!Advance(promise.child))
            return false;
        // When the child ends, its parent goes on in the same step instead of waiting another
        // frame.
        std::exchange(promise.child, {}).destroy();
    } else if (promise.resumeWhen && !promise.resumeWhen()) {
        return false;
    }
    // Cleared before resuming, because the resumed task may store its next condition here.
    promise.resumeWhen = nullptr;
    handle.resume();
    return handle.done();
}

void TaskState::DestroyFrame() {
    if (frame)
        std::exchange(frame, {}).destroy();
}

void TaskState::Stop() {
    // A frame must not be destroyed while it executes, so a task that stops itself is only marked,
    // and Step destroys it after it suspends.
    if (running)
        stopRequested = true;
    else
        DestroyFrame();
}

bool TaskState::Step() {
    if (!frame)
        return true;
    running = true;
    bool finished = Task::Advance(frame);
    running = false;
    if (finished || stopRequested)
        DestroyFrame();
    return Done();
}

void TaskHandle::Stop() const {
    if (_state)
        _state->Stop();
}

TaskWait NextFrame() {
    auto frame = Time::FrameCount();
    // Created in frame 10, it is ready from frame 11 on.
    return {[frame] { return Time::FrameCount() > frame; }};
}

TaskWait Seconds(float seconds) {
    auto frame = Time::FrameCount();
    double due = Time::Now() + seconds;
    // The frame test makes even a wait of 0 seconds last until the next frame.
    return {[frame, due] { return Time::FrameCount() > frame && Time::Now() >= due; }};
}

TaskWait RealSeconds(float seconds) {
    auto frame = Time::FrameCount();
    double due = Time::RealSinceStart() + seconds;
    return {[frame, due] { return Time::FrameCount() > frame && Time::RealSinceStart() >= due; }};
}

TaskWait Until(std::function<bool()> predicate) {
    // Evaluated before the predicate is moved away; if it already holds, the task does not
    // suspend.
    bool holds = predicate();
    return {std::move(predicate), holds};
}

TaskWait While(std::function<bool()> predicate) {
    return Until([predicate = std::move(predicate)] { return !predicate(); });
}

TaskWait Join(TaskHandle task) {
    // Read before the move, since an emptied handle reports itself as done.
    bool done = task.Done();
    return {[task = std::move(task)] { return task.Done(); }, done};
}

} // namespace kestal::fw
