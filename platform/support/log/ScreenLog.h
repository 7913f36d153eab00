#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"
#include "platform/support/common/Singleton.h"

#include <deque>
#include <string>
#include <string_view>

namespace kestal {

// A developer's on-screen log: the last Count lines, each in the colour of
// its kind, drawn as one label over everything at Position; every line also
// goes to the platform log behind LogPrefix. Lines are shown as written, so
// markup in them takes effect. (The game's own log ring is GameLog's.)
class ScreenLog : public Singleton<ScreenLog> {
public:
    enum class ScreenLogType { Log = 0, Warning = 1, Error = 2 };

    int Count = 16;
    // The top-left corner, in screen pixels from the top-left.
    fw::Vec2 Position{0, 0};
    fw::Colour LogColor{1, 1, 1, 1};
    fw::Colour WarningColor{1, 0.8f, 0, 1};
    fw::Colour ErrorColor{0.95f, 0, 0, 1};
    std::string LogPrefix = "[ScreenLog]";

    // On the instance, made when there is none.
    static void Log(std::string_view log, ScreenLogType type);
    static void Log(std::string_view log) { Log(log, ScreenLogType::Log); }
    static void Warning(std::string_view log) { Log(log, ScreenLogType::Warning); }
    static void Error(std::string_view log) { Log(log, ScreenLogType::Error); }
    static void Clear();

    // Drops the oldest lines beyond Count.
    void SanitizeQueue();
    const std::deque<std::string>& Lines() const { return _logQueue; }
    // The lines as drawn: joined by line feeds.
    std::string Content() const;

    void OnImmediateGui() override;

private:
    void Add(std::string_view log, ScreenLogType type);

    std::deque<std::string> _logQueue;
};

} // namespace kestal
