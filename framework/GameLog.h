#pragma once

#include "framework/MessageLevel.h"
#include "framework/VerbosityLevel.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

// The game's levelled log. A message needs a verbosity and is dropped when
// the current verbosity is below it; otherwise it is kept raw in the ring of
// the last ScreenLogSize messages the on-screen log shows, and written to the
// platform log prefixed with one '>' per verbosity it needs and a blank (no
// prefix for 0). Main thread only.
class GameLog {
public:
    static constexpr int ScreenLogSize = 40;

    static void Log(std::string_view message, MessageLevel level, int verbosityNeeded = 0);
    static void Log(std::string_view message, MessageLevel level, VerbosityLevel verbosityNeeded);

    // SystemChatter until config.ini asks for more.
    static int CurrentVerbosity();
    static void SetCurrentVerbosity(int verbosity);

    // The ring from the oldest entry to the newest (ScreenLogSize entries,
    // empty slots ""), or empty before the first stored message.
    static std::vector<std::string> ScreenLog();
    static void ToggleScreenLog();
    static bool ScreenLogVisible();

    static void ResetForTests();
};

} // namespace kestal::fw
