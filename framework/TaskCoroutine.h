#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace kestal::fw {

class TaskHandle;

// A cooperative task: a C++20 coroutine that runs at once, when called, up
// to its first suspension, and is then resumed once a frame by the host it
// was given to (TaskHost::Run, Component::Run) until it ends or is stopped.
//
//     Task FadeOut() {
//         co_await Seconds(0.5f);
//         co_await Until([this] { return _done; });
//         co_await LoadSomething(); // another Task: joins it
//     }
//
// A Task that is dropped without being run is destroyed where it stands.
// Coroutine lambdas must not capture: the captures die with the lambda
// object, before the task ends. Pass what the task needs as parameters.
//
// An exception that escapes a task ends it and is logged as an error.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // Checked by the host each frame while the task waits; empty means
        // "resume at the next chance".
        std::function<bool()> resumeWhen;
        // A task being joined with `co_await SomeTask()`: stepped in place of
        // this one until it ends, and owned by this frame.
        Handle child;

        ~promise_type();
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Done() const { return !_handle || _handle.done(); }
    // Gives up ownership of the coroutine frame.
    Handle Release() { return std::exchange(_handle, {}); }

    // Steps the task (or the task it joins) when what it waits for is ready.
    // Returns true once it has ended.
    static bool Advance(Handle handle);

private:
    Handle _handle;
};

// The state a host and any handles share for one running task. The frame is
// destroyed as soon as the task ends or is stopped, except while it is in
// the middle of a step: then it finishes that step first.
struct TaskState {
    Task::Handle frame;
    bool running = false;
    bool stopRequested = false;

    ~TaskState() { DestroyFrame(); }
    bool Done() const { return !frame; }
    void Stop();
    // Resumes the task if ready; true once it is done.
    bool Step();
    void DestroyFrame();
};

// Refers to a task run on a host; copyable. Done() is true once the task has
// ended or been stopped, even after its host is gone.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : _state(std::move(state)) {}

    void Stop() const;
    bool Done() const { return !_state || _state->Done(); }
    bool Valid() const { return _state != nullptr; }

private:
    std::shared_ptr<TaskState> _state;
};

// Awaitables. A wait always gives control back at least until the next
// frame, except Until/While/joins whose condition already holds.
struct TaskWait {
    std::function<bool()> condition;
    bool readyAtOnce = false;

    bool await_ready() const noexcept { return readyAtOnce; }
    void await_suspend(Task::Handle handle) { handle.promise().resumeWhen = std::move(condition); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's task phase.
TaskWait NextFrame();
// Game seconds (scaled; stops while the time scale is 0).
TaskWait Seconds(float seconds);
// Real seconds, unaffected by the time scale.
TaskWait RealSeconds(float seconds);
// Resumes once the predicate holds; checked at once, then once a frame.
TaskWait Until(std::function<bool()> predicate);
TaskWait While(std::function<bool()> predicate);
// Resumes once the task has ended (or was stopped).
TaskWait Join(TaskHandle task);

inline TaskWait operator co_await(TaskHandle task) {
    return Join(std::move(task));
}

// `co_await SomeTask()` takes the already started task over and resumes
// when it ends.
struct TaskJoinAwaiter {
    Task task;

    bool await_ready() const noexcept { return task.Done(); }
    void await_suspend(Task::Handle handle) { handle.promise().child = task.Release(); }
    void await_resume() const noexcept {}
};

inline TaskJoinAwaiter operator co_await(Task&& task) {
    return TaskJoinAwaiter{std::move(task)};
}

} // namespace kestal::fw
