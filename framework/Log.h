#pragma once

#include "framework/MessageLevel.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

// One line of the platform log. Every line goes to standard error and, once
// the log file is open, to that file as "[level] text"; tools grep "[error]".
void Log(MessageLevel level, std::string_view message);

// "info", "warning" or "error".
std::string_view MessageLevelName(MessageLevel level);

// Opens "kestal.log" in the folder, keeping the previous run's file as
// "kestal-prev.log". The game calls this once at start-up; tests never do, so
// their lines do not pile up in a real data folder.
bool OpenLogFile(const std::filesystem::path& folder);
void CloseLogFile();

struct LogLine {
    MessageLevel level;
    std::string text;
};

// Collects every line logged while it lives and keeps them off standard
// error, so a test can assert on warnings without noise. Captures nest; each
// sees every line logged during its life.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(MessageLevel level, std::string_view fragment) const;
    void Clear();

    void Add(LogLine line);

private:
    std::vector<LogLine> _lines;
};

} // namespace kestal::fw
