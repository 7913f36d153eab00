/*
 * Keeps the first live manager in a static reference that its own destruction clears, while tasks
 * go straight to the persistent host and need no manager to exist.
 */
#include "engine/CoroutinesManager.h"

#include "framework/GameObject.h"
#include "framework/TaskHost.h"

namespace kestal {

fw::TaskHandle CoroutinesManager::StartPersistentTask(fw::Task task) {
    return fw::PersistentTaskHost().Run(std::move(task));
}

void CoroutinesManager::OnCreate() {
    if (auto* existing = Instance(); existing && existing != this) {
        Owner().Destroy();
        return;
    }
    _instance = fw::Ref<CoroutinesManager>(this);
    Owner().MarkPersistent();
}

void CoroutinesManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving manager.
    if (Instance() == this)
        _instance.Reset();
}

} // namespace kestal
