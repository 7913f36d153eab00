#pragma once

#include "framework/Log.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::test {

// Captures what is logged while it lives (and keeps it off stderr), with the
// questions rules tests ask of it.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();

    int Count(fw::LogLevel level) const;
    int Errors() const { return Count(fw::LogLevel::Error); }
    int Warnings() const { return Count(fw::LogLevel::Warning); }
    // Some line of that level contains the text.
    bool Has(fw::LogLevel level, std::string_view text) const;
    bool HasError(std::string_view text) const { return Has(fw::LogLevel::Error, text); }
    bool HasWarning(std::string_view text) const { return Has(fw::LogLevel::Warning, text); }
    bool HasInfo(std::string_view text) const { return Has(fw::LogLevel::Info, text); }
    std::vector<std::string> Texts() const;

private:
    std::unique_ptr<fw::ScopedLogCapture> _capture;
};

} // namespace kestal::test
