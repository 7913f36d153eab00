#pragma once

#include "framework/watch/WatcherQueue.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kestal::fw {

// Watches a folder and every folder below it, those made later included,
// for files of one extension being written, created, deleted or moved in or
// out, and for folders coming and going (they may bring or take such
// files). A worker thread reports each change into the watcher's queue as
// the full path, a blank and the kind ("Changed", "Created", "Deleted"); the
// main thread takes them from there.
//
// Where the system tells us about changes (inotify on Linux) the worker
// waits for its notifications; elsewhere, or when the system refuses (its
// watch limits reached), the worker compares the folder with what it held a
// moment ago. Reading files is never reported, so whoever reads them on a
// change does not set off another.
class FileWatcher {
public:
    enum class Method { Notifications, Polling };

    struct Options {
        std::string extension = ".json";
        // The method to try first; polling is the fallback for either.
        Method method = Method::Notifications;
        std::chrono::milliseconds pollInterval{500};
    };

    // Nothing when the folder does not exist or is not a folder.
    static std::unique_ptr<FileWatcher> Start(const std::filesystem::path& folder, const Options& options);
    static std::unique_ptr<FileWatcher> Start(const std::filesystem::path& folder) {
        return Start(folder, Options{});
    }

    virtual ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Made absolute when the watcher started.
    const std::filesystem::path& Folder() const { return _folder; }
    Method UsedMethod() const { return _method; }
    WatcherQueue& Queue() { return _queue; }
    const WatcherQueue& Queue() const { return _queue; }

    // Watchers alive in the process, so a test can tell that none started.
    static int RunningCount();

protected:
    static constexpr std::string_view Changed = "Changed";
    static constexpr std::string_view Created = "Created";
    static constexpr std::string_view Deleted = "Deleted";

    FileWatcher(std::filesystem::path folder, std::string extension, Method method);

    bool HasExtension(const std::filesystem::path& file) const { return file.extension() == _extension; }
    // The worker's one way out.
    void Report(const std::filesystem::path& path, std::string_view kind) {
        _queue.NotifyFileChanged(path.string() + " " + std::string(kind));
    }

private:
    std::filesystem::path _folder;
    std::string _extension;
    Method _method;
    WatcherQueue _queue;
};

} // namespace kestal::fw
