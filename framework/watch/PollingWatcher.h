#pragma once

#include "framework/watch/FileWatcher.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace kestal::fw {

// The portable watcher: every interval the worker lists the folder tree
// and compares it with the last listing. Changes within one interval come
// as one report per file, in no particular order.
class PollingWatcher : public FileWatcher {
public:
    PollingWatcher(std::filesystem::path folder, std::string extension, std::chrono::milliseconds interval);
    ~PollingWatcher() override;

private:
    struct Entry {
        bool folder = false;
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const Entry&) const = default;
    };
    using Listing = std::map<std::filesystem::path, Entry>;

    // The matching files and every folder below the watched one; entries
    // that vanish while it is being listed are left out.
    Listing List() const;
    void ReportDifferences(const Listing& before, const Listing& after);
    void Run();

    std::chrono::milliseconds _interval;
    Listing _last; // the worker's alone once it runs
    std::mutex _stopMutex;
    std::condition_variable _stopSignal;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace kestal::fw
