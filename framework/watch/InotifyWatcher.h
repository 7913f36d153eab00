#pragma once

#include "framework/watch/FileWatcher.h"

#include <thread>
#include <unordered_map>

struct inotify_event;

namespace kestal::fw {

// The Linux watcher. inotify watches one folder at a time, so every folder
// of the tree gets its own watch, and a folder made or moved in later gets
// one (with all its sub-folders) as soon as it is seen. The worker sleeps in
// poll() until the system has events or the watcher is closing.
class InotifyWatcher : public FileWatcher {
    // Only TryStart makes one, once the system has given it its handles.
    struct Opened {};

public:
    // Nothing when the system refuses: no inotify here, or its limit of
    // instances or watches reached.
    static std::unique_ptr<InotifyWatcher> TryStart(const std::filesystem::path& folder,
                                                    std::string extension);

    InotifyWatcher(Opened, std::filesystem::path folder, std::string extension, int inotify, int wake);
    ~InotifyWatcher() override;

private:
    // The folder and every folder below it; false when the system refuses a
    // watch. A folder that vanishes meanwhile is no refusal.
    bool WatchTree(const std::filesystem::path& top);
    // Drops the watches of a folder moved out of the tree and of those below
    // it, which would otherwise go on reporting from outside it.
    void Forget(const std::filesystem::path& top);
    void Run();
    void Handle(const inotify_event& event);

    int _inotify;
    int _wake;
    // Watch descriptors to folders: filled before the worker starts, then
    // the worker's alone.
    std::unordered_map<int, std::filesystem::path> _folders;
    std::thread _worker;
};

} // namespace kestal::fw
