/*
 * Detects changes by comparing listings of the folder tree: a base taken at construction and a
 * fresh one after each wait, which then becomes the base. The worker thread does the comparing and
 * reports through the inherited Report, until the destructor wakes and joins it.
 */
#include "framework/watch/PollingWatcher.h"

namespace kestal::fw {

// The base is listed before the worker starts, so files already present are not reported as
// created. _worker is declared last, so everything Run uses exists by then.
PollingWatcher::PollingWatcher(std::filesystem::path folder, std::string extension,
                               std::chrono::milliseconds interval)
    : FileWatcher(std::move(folder), std::move(extension), Method::Polling), _interval(interval),
      _last(List()), _worker([this] { Run(); }) {}

PollingWatcher::~PollingWatcher() {
    {
        std::lock_guard lock(_stopMutex);
        _stopping = true;
    }
    _stopSignal.notify_one();
    _worker.join();
}

PollingWatcher::Listing PollingWatcher::List() const {
    namespace fs = std::filesystem;
    Listing listing;
    std::error_code error;
    fs::recursive_directory_iterator it(Folder(), fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        Entry entry;
        entry.folder = it->is_directory(entryError);
        if (!entry.folder && !(it->is_regular_file(entryError) && HasExtension(it->path())))
            continue;
        if (!entry.folder) {
            entry.written = it->last_write_time(entryError);
            entry.size = it->file_size(entryError);
        }
        if (!entryError)
            listing.emplace(it->path(), entry);
    }
    return listing;
}

void PollingWatcher::ReportDifferences(const Listing& before, const Listing& after) {
    for (const auto& [path, entry] : after) {
        const auto old = before.find(path);
        // A path that turned from file to folder, or back, counts as Created, not Changed.
        if (old == before.end())
            Report(path, Created);
        else if (!(old->second == entry))
            Report(path, entry.folder == old->second.folder ? Changed : Created);
    }
    for (const auto& [path, entry] : before) {
        if (!after.contains(path))
            Report(path, Deleted);
    }
}

void PollingWatcher::Run() {
    std::unique_lock lock(_stopMutex);
    while (!_stopSignal.wait_for(lock, _interval, [this] { return _stopping; })) {
        // Listing and reporting run unlocked, so the destructor can set _stopping meanwhile; the
        // next wait checks the flag first, so a notification sent in between is not lost.
        lock.unlock();
        Listing now = List();
        ReportDifferences(_last, now);
        _last = std::move(now);
        lock.lock();
    }
}

} // namespace kestal::fw
