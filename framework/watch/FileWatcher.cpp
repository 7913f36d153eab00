/*
 * Picks the watcher for a folder and counts the ones alive. Start checks the folder, tries inotify
 * where it is available and asked for, and otherwise makes a polling watcher.
 */
#include "framework/watch/FileWatcher.h"

#include "framework/watch/PollingWatcher.h"

#include <atomic>

#if defined(__linux__)
#include "framework/watch/InotifyWatcher.h"
#endif

namespace kestal::fw {

namespace {

std::atomic<int> running = 0;

} // namespace

FileWatcher::FileWatcher(std::filesystem::path folder, std::string extension, Method method)
    : _folder(std::move(folder)), _extension(std::move(extension)), _method(method) {
    ++running;
}

FileWatcher::~FileWatcher() {
    --running;
}

int FileWatcher::RunningCount() {
    return running.load();
}

std::unique_ptr<FileWatcher> FileWatcher::Start(const std::filesystem::path& folder, const Options& options) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error || !std::filesystem::is_directory(absolute, error))
        return nullptr;
#if defined(__linux__)
    // When TryStart yields nothing, control falls through to polling, so a system that refuses
    // notifications still gets a watcher. UsedMethod tells which one was made.
    if (options.method == Method::Notifications) {
        if (auto watcher = InotifyWatcher::TryStart(absolute, options.extension))
            return watcher;
    }
#endif
    return std::make_unique<PollingWatcher>(absolute, options.extension, options.pollInterval);
}

} // namespace kestal::fw
