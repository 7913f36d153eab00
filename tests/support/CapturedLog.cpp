/*
 * Answers questions about logged text by reading a scoped capture that lives as long as the
 * object. No answer is kept, so each call sees the lines captured up to then.
 */
#include "tests/support/CapturedLog.h"

#include <algorithm>

namespace kestal::test {

CapturedLog::CapturedLog() : _capture(std::make_unique<fw::ScopedLogCapture>()) {}

CapturedLog::~CapturedLog() = default;

int CapturedLog::Count(fw::MessageLevel level) const {
    // One local list, so both iterators below belong to it.
    const auto lines = _capture->Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const fw::LogLine& line) { return line.level == level; }));
}

bool CapturedLog::Has(fw::MessageLevel level, std::string_view text) const {
    return _capture->Contains(level, text);
}

std::vector<std::string> CapturedLog::Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : _capture->Lines())
        texts.push_back(line.text);
    return texts;
}

} // namespace kestal::test
