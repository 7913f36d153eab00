#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace kestal::fw {

// All that a file watcher's worker thread shares with the main thread: a
// flag that something changed and the text of the last change. The worker
// only sets them (it never logs and never touches the game); the main
// thread reads them once a frame and acts on them there.
class WatcherQueue {
public:
    // The worker's side.
    void NotifyFileChanged(std::string fileChange);

    // The main thread's side.
    bool NeedsRevalidation() const { return _needsRevalidation.load(); }
    void Reset() { _needsRevalidation.store(false); }
    std::string LastFileChange() const;

private:
    std::atomic<bool> _needsRevalidation = false;
    mutable std::mutex _lastChangeMutex;
    std::string _lastFileChange;
};

} // namespace kestal::fw
