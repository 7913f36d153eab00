#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kestal::fw {

using AnalyticsValue = std::variant<bool, int, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsRecord {
    std::string name;
    AnalyticsParams params;
};

// Reports a named event. There is no remote service in this build: the sink
// writes the event to the log at Info.
void AnalyticsEvent(std::string_view name, const AnalyticsParams& params);

// "name success=true stacks=3 where=n/a", as the default sink logs it.
std::string DescribeAnalyticsEvent(std::string_view name, const AnalyticsParams& params);

// Collects the events sent while it lives, instead of logging them.
class ScopedAnalyticsCapture {
public:
    ScopedAnalyticsCapture();
    ~ScopedAnalyticsCapture();
    ScopedAnalyticsCapture(const ScopedAnalyticsCapture&) = delete;
    ScopedAnalyticsCapture& operator=(const ScopedAnalyticsCapture&) = delete;

    const std::vector<AnalyticsRecord>& Events() const { return _events; }
    void Add(AnalyticsRecord record) { _events.push_back(std::move(record)); }

private:
    std::vector<AnalyticsRecord> _events;
};

} // namespace kestal::fw
