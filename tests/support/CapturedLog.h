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

    int Count(fw::MessageLevel level) const;
    int Errors() const { return Count(fw::MessageLevel::Error); }
    int Warnings() const { return Count(fw::MessageLevel::Warning); }
    // Some line of that level contains the text.
    bool Has(fw::MessageLevel level, std::string_view text) const;
    bool HasError(std::string_view text) const { return Has(fw::MessageLevel::Error, text); }
    bool HasWarning(std::string_view text) const { return Has(fw::MessageLevel::Warning, text); }
    bool HasInfo(std::string_view text) const { return Has(fw::MessageLevel::Info, text); }
    std::vector<std::string> Texts() const;

private:
    std::unique_ptr<fw::ScopedLogCapture> _capture;
};

} // namespace kestal::test
