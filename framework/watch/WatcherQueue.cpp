#include "framework/watch/WatcherQueue.h"

namespace kestal::fw {

// The text is stored before the flag is raised, so a main thread that sees
// the flag also sees the change that raised it.
void WatcherQueue::NotifyFileChanged(std::string fileChange) {
    {
        std::lock_guard lock(_lastChangeMutex);
        _lastFileChange = std::move(fileChange);
    }
    _needsRevalidation.store(true);
}

std::string WatcherQueue::LastFileChange() const {
    std::lock_guard lock(_lastChangeMutex);
    return _lastFileChange;
}

} // namespace kestal::fw
