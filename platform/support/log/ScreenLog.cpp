/*
 * Sends each message two ways: plain to the platform log, and wrapped in a colour tag to a queue
 * drawn as a single label. The static calls go through the singleton, so even Clear makes the
 * component when there is none. The queue is trimmed after each new line.
 */
#include "platform/support/log/ScreenLog.h"

#include "framework/Display.h"
#include "framework/gfx/ImmediateLabels.h"

#include <array>

namespace kestal {

namespace {

constexpr float FontSize = 14;

// "RRGGBB" in upper case.
std::string HexOf(const fw::Colour& colour) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (float channel : {colour.r, colour.g, colour.b}) {
        const std::uint8_t byte = fw::Colour::ToByte(channel);
        // The high four bits come first: a byte of 242 is 15 and 2, giving "F2".
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

} // namespace

void ScreenLog::Log(std::string_view log, ScreenLogType type) {
    Instance()->Add(log, type);
}

void ScreenLog::Clear() {
    Instance()->_logQueue.clear();
}

void ScreenLog::Add(std::string_view log, ScreenLogType type) {
    fw::Colour colour = LogColor;
    fw::MessageLevel level = fw::MessageLevel::Info;
    if (type == ScreenLogType::Error) {
        colour = ErrorColor;
        level = fw::MessageLevel::Error;
    } else if (type == ScreenLogType::Warning) {
        colour = WarningColor;
        level = fw::MessageLevel::Warning;
    }
    fw::Log(level, LogPrefix + std::string(log));
    _logQueue.push_back("<color=#" + HexOf(colour) + ">" + std::string(log) + "</color>");
    SanitizeQueue();
}

void ScreenLog::SanitizeQueue() {
    // A negative Count is treated as 0; without the max, the loop would go on popping an empty
    // queue. A lowered Count takes effect at the next line logged or a direct call.
    while (static_cast<int>(_logQueue.size()) > std::max(0, Count))
        _logQueue.pop_front();
}

std::string ScreenLog::Content() const {
    std::string content;
    for (const std::string& line : _logQueue) {
        // Stored lines always hold their tags, so empty content means the first line.
        if (!content.empty())
            content += '\n';
        content += line;
    }
    return content;
}

void ScreenLog::OnImmediateGui() {
    if (_logQueue.empty())
        return;
    // The label reaches from Position to the right and bottom edges: at x 100 on a screen 1280
    // wide, it is 1180 wide.
    const float width = static_cast<float>(fw::Display::ScreenWidth()) - Position.x;
    const float height = static_cast<float>(fw::Display::ScreenHeight()) - Position.y;
    fw::ImmediateLabels::Label({Position.x, Position.y, width, height}, Content(), fw::Colour::White(),
                               FontSize);
}

} // namespace kestal
