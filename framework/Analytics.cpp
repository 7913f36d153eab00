/*
 * Sends each named event either to the live captures or to the log. Captures add themselves to a
 * shared list when constructed and leave it when destroyed, with a mutex guarding the list. While
 * at least one is listed, the event is recorded and not logged.
 */
#include "framework/Analytics.h"

#include "framework/Log.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <mutex>

namespace kestal::fw {

namespace {

std::mutex captureMutex;
std::vector<ScopedAnalyticsCapture*> captures;

std::string ValueText(const AnalyticsValue& value) {
    struct {
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(int value) const { return std::to_string(value); }
        std::string operator()(double value) const { return FormatDouble(value); }
        std::string operator()(const std::string& value) const { return value; }
    } toText;
    return std::visit(toText, value);
}

} // namespace

std::string DescribeAnalyticsEvent(std::string_view name, const AnalyticsParams& params) {
    std::string text(name);
    for (const auto& [key, value] : params)
        text += " " + key + "=" + ValueText(value);
    return text;
}

void AnalyticsEvent(std::string_view name, const AnalyticsParams& params) {
    {
        std::lock_guard lock(captureMutex);
        if (!captures.empty()) {
            // Nested captures all receive their own copy, not just the innermost.
            for (auto* capture : captures)
                capture->Add({std::string(name), params});
            return;
        }
    }
    Log(MessageLevel::Info, "analytics: " + DescribeAnalyticsEvent(name, params));
}

ScopedAnalyticsCapture::ScopedAnalyticsCapture() {
    std::lock_guard lock(captureMutex);
    captures.push_back(this);
}

ScopedAnalyticsCapture::~ScopedAnalyticsCapture() {
    std::lock_guard lock(captureMutex);
    std::erase(captures, this);
}

} // namespace kestal::fw
