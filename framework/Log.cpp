/*
 * Delivers each log line to standard error or to the live captures, and also to the log file when
 * one is open. The sinks share one mutex, which Log holds for the whole delivery, so lines from
 * two threads do not mix. A ScopedLogCapture registers its own address for its lifetime, and its
 * readers take the same mutex because any logging thread may be filling it.
 */
#include "framework/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace kestal::fw {

namespace {

// The background save thread logs too, so the sinks are guarded.
struct LogSinks {
    // Also guards the _lines of every registered capture.
    std::mutex mutex;
    std::ofstream file;
    std::vector<ScopedLogCapture*> captures;
};

LogSinks& Sinks() {
    // Built on first use, so logging works even during the static initialisation of other files.
    static LogSinks sinks;
    return sinks;
}

} // namespace

std::string_view MessageLevelName(MessageLevel level) {
    switch (level) {
    case MessageLevel::Info:
        return "info";
    case MessageLevel::Warning:
        return "warning";
    case MessageLevel::Error:
        return "error";
    }
    return "info";
}

void Log(MessageLevel level, std::string_view message) {
    auto& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    std::string line = "[" + std::string(MessageLevelName(level)) + "] " + std::string(message) + "\n";
    if (sinks.captures.empty())
        std::fputs(line.c_str(), stderr);
    for (auto* capture : sinks.captures)
        capture->Add({level, std::string(message)});
    if (sinks.file.is_open()) {
        sinks.file << line;
        // Flushed per line so that a crash straight afterwards does not lose it.
        sinks.file.flush();
    }
}

bool OpenLogFile(const std::filesystem::path& folder) {
    auto& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    // Opening a stream that is already open fails, so a repeated call has to close it first.
    sinks.file.close();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    auto current = folder / "kestal.log";
    if (std::filesystem::exists(current, error))
        std::filesystem::rename(current, folder / "kestal-prev.log", error);
    // If the rename did not succeed, truncating drops the old lines rather than mixing two runs.
    sinks.file.open(current, std::ios::out | std::ios::trunc);
    return sinks.file.is_open();
}

void CloseLogFile() {
    auto& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    sinks.file.close();
}

ScopedLogCapture::ScopedLogCapture() {
    auto& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    sinks.captures.push_back(this);
}

ScopedLogCapture::~ScopedLogCapture() {
    auto& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    std::erase(sinks.captures, this);
}

// Log calls this with the mutex held; locking it again here would deadlock, as std::mutex is not
// recursive.
void ScopedLogCapture::Add(LogLine line) {
    _lines.push_back(std::move(line));
}

// Returns a copy, which stays valid after the lock is released while other threads go on logging.
std::vector<LogLine> ScopedLogCapture::Lines() const {
    std::lock_guard lock(Sinks().mutex);
    return _lines;
}

bool ScopedLogCapture::Contains(MessageLevel level, std::string_view fragment) const {
    std::lock_guard lock(Sinks().mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(Sinks().mutex);
    _lines.clear();
}

} // namespace kestal::fw
