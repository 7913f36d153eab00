#include "framework/TaskHost.h"

#include <algorithm>

namespace kestal::fw {

namespace {

// Hosts are created and destroyed during the task phase itself (a task
// spawns or destroys objects), so removal leaves a hole that is swept after.
struct HostRegistry {
    std::vector<TaskHost*> hosts;
    int resumeDepth = 0;
};

HostRegistry& Registry() {
    static HostRegistry registry;
    return registry;
}

} // namespace

TaskHost::TaskHost() {
    Registry().hosts.push_back(this);
}

TaskHost::~TaskHost() {
    StopAll();
    auto& hosts = Registry().hosts;
    auto found = std::find(hosts.begin(), hosts.end(), this);
    if (found == hosts.end())
        return;
    if (Registry().resumeDepth > 0)
        *found = nullptr;
    else
        hosts.erase(found);
}

TaskHandle TaskHost::Run(Task task) {
    auto state = std::make_shared<TaskState>();
    state->frame = task.Release();
    if (state->frame && state->frame.done())
        state->DestroyFrame();
    if (!state->Done())
        _tasks.push_back(state);
    return TaskHandle(state);
}

void TaskHost::StopAll() {
    // Stopping runs the frames' destructors, which may start new tasks here.
    auto stopping = std::move(_tasks);
    _tasks.clear();
    for (auto& task : stopping)
        task->Stop();
    // A task that asked to stop its own host is mid-step; it is finished
    // off by Step once that step returns.
}

void TaskHost::Resume() {
    size_t count = _tasks.size();
    for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
        auto task = _tasks[i]; // kept alive through the step
        task->Step();
    }
    std::erase_if(_tasks, [](const auto& task) { return task->Done(); });
}

size_t TaskHost::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& task) { return !task->Done(); }));
}

void TaskHost::ResumeAllHosts() {
    auto& registry = Registry();
    ++registry.resumeDepth;
    for (size_t i = 0; i < registry.hosts.size(); ++i) {
        if (auto* host = registry.hosts[i])
            host->Resume();
    }
    if (--registry.resumeDepth == 0)
        std::erase(registry.hosts, nullptr);
}

TaskHost& PersistentTaskHost() {
    static TaskHost host;
    return host;
}

void ResetPersistentTaskHostForTests() {
    PersistentTaskHost().StopAll();
}

} // namespace kestal::fw
