/*
 * Follows a folder tree through inotify, which watches single folders and not trees, so every
 * folder gets a watch of its own. TryStart opens the descriptors, watches the existing tree and
 * then starts the worker; Run waits for events and Handle turns them into reports. `_folders` maps
 * each watch descriptor to its path, and Handle keeps it in step as folders come and go.
 */
#include "framework/watch/InotifyWatcher.h"

#if defined(__linux__)

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace kestal::fw {

namespace {

// Writes (reported once the writer closes the file, so a save in several
// writes is one change), creations, deletions and moves; never reads.
constexpr std::uint32_t watchedEvents =
    IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW;

// Compares whole path components, so /a/bc is not within /a/b. The top itself counts as within.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& top) {
    const auto [topEnd, pathEnd] = std::mismatch(top.begin(), top.end(), path.begin(), path.end());
    return topEnd == top.end();
}

} // namespace

std::unique_ptr<InotifyWatcher> InotifyWatcher::TryStart(const std::filesystem::path& folder,
                                                         std::string extension) {
    const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0)
        return nullptr;
    const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0) {
        close(inotify);
        return nullptr;
    }
    // From here the watcher owns both descriptors, so when WatchTree fails its destructor closes
    // them.
    auto watcher = std::make_unique<InotifyWatcher>(Opened{}, folder, std::move(extension), inotify, wake);
    if (!watcher->WatchTree(folder))
        return nullptr;
    // Started last, so that `_folders` is filled before the worker begins to use it without a
    // lock.
    watcher->_worker = std::thread([raw = watcher.get()] { raw->Run(); });
    return watcher;
}

InotifyWatcher::InotifyWatcher(Opened, std::filesystem::path folder, std::string extension, int inotify,
                               int wake)
    : FileWatcher(std::move(folder), std::move(extension), Method::Notifications), _inotify(inotify),
      _wake(wake) {}

InotifyWatcher::~InotifyWatcher() {
    if (_worker.joinable()) {
        const std::uint64_t one = 1;
        // Makes the eventfd readable, which ends the worker's endless poll. The join must come
        // before the closes, or the worker could poll or read a descriptor that is already closed.
        [[maybe_unused]] const ssize_t written = write(_wake, &one, sizeof one);
        _worker.join();
    }
    close(_wake);
    close(_inotify);
}

bool InotifyWatcher::WatchTree(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    auto watch = [this](const fs::path& folder) {
        const int descriptor = inotify_add_watch(_inotify, folder.c_str(), watchedEvents);
        if (descriptor >= 0)
            _folders[descriptor] = folder;
        // A folder that vanished or was replaced by something else before it could be watched is
        // no failure. Other errors are, such as reaching the system's watch limit.
        return descriptor >= 0 || errno == ENOENT || errno == ENOTDIR;
    };
    // Each folder is watched before its contents are listed, so one made in between shows up as an
    // event, in the listing or in both. Watching it twice yields the same descriptor and just
    // rewrites the entry.
    if (!watch(top))
        return false;
    std::error_code error;
    fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError) && !watch(it->path()))
            return false;
    }
    return true;
}

// A watch follows the folder itself and not its path, so one that was moved away would go on
// reporting under its old name.
void InotifyWatcher::Forget(const std::filesystem::path& top) {
    for (auto it = _folders.begin(); it != _folders.end();) {
        if (IsWithin(it->second, top)) {
            inotify_rm_watch(_inotify, it->first);
            it = _folders.erase(it);
        } else {
            ++it;
        }
    }
}

void InotifyWatcher::Run() {
    // Events are read in place through a cast, so the buffer needs their alignment.
    alignas(inotify_event) std::array<char, 16 * 1024> buffer;
    std::array<pollfd, 2> waits{{{_inotify, POLLIN, 0}, {_wake, POLLIN, 0}}};
    while (true) {
        if (poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents != 0)
            return;
        const ssize_t length = read(_inotify, buffer.data(), buffer.size());
        // A failed read gives -1 and the loop does not run.
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            Handle(*event);
            // Events vary in length: the fixed header is followed by `len` bytes of padded name,
            // so a 16-byte header with a `len` of 16 moves on by 32.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void InotifyWatcher::Handle(const inotify_event& event) {
    // The system dropped events: something changed, we cannot tell what.
    if (event.mask & IN_Q_OVERFLOW) {
        Report(Folder(), Changed);
        return;
    }
    // The system sends this once a watch is gone, whether its folder was deleted or Forget removed
    // it. In the latter case the entry is already erased and this does nothing.
    if (event.mask & IN_IGNORED) {
        _folders.erase(event.wd);
        return;
    }
    const auto folder = _folders.find(event.wd);
    if (folder == _folders.end() || event.len == 0)
        return;
    const std::filesystem::path path = folder->second / event.name;
    const bool arrived = event.mask & (IN_CREATE | IN_MOVED_TO);
    const bool left = event.mask & (IN_DELETE | IN_MOVED_FROM);
    if (event.mask & IN_ISDIR) {
        // Watched before it is reported, so whatever is written into it from
        // then on is seen, and what was written before is there to be read.
        if (arrived)
            WatchTree(path);
        // A deleted folder needs no such call, since its watch ends by itself and IN_IGNORED
        // clears the entry.
        if (event.mask & IN_MOVED_FROM)
            Forget(path);
        if (arrived || left)
            Report(path, arrived ? Created : Deleted);
        return;
    }
    // What is neither an arrival nor a departure is a writer closing the file. A newly written
    // file is therefore reported as created and then as changed.
    if (HasExtension(path))
        Report(path, arrived ? Created : left ? Deleted : Changed);
}

} // namespace kestal::fw

#endif
