#pragma once

#include "framework/TaskCoroutine.h"

#include <memory>
#include <vector>

namespace kestal::fw {

// Owns tasks and resumes them once a frame, in the order they were started.
// Every live host takes part in the frame's task phase (ResumeAllHosts);
// destroying a host stops its tasks.
class TaskHost {
public:
    TaskHost();
    ~TaskHost();
    TaskHost(const TaskHost&) = delete;
    TaskHost& operator=(const TaskHost&) = delete;

    TaskHandle Run(Task task);
    void StopAll();
    // Steps each task that is ready; tasks started during this call wait
    // for the next one.
    void Resume();
    size_t RunningCount() const;

    // The frame's task phase: every host, in creation order.
    static void ResumeAllHosts();

private:
    std::vector<std::shared_ptr<TaskState>> _tasks;
};

// A host that belongs to no scene object, so its tasks survive scene loads.
TaskHost& PersistentTaskHost();
void ResetPersistentTaskHostForTests();

} // namespace kestal::fw
