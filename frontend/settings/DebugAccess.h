#pragma once

namespace kestal {

// The slider positions with which the settings panel lets the table open
// the developer console. It is a convenience for testers, not a lock: it
// keeps a player from opening the console by accident, nothing more. The
// combination is one no ordinary setting reaches by chance: no slider at its
// default, music never silent. A build without the developer tools
// (KESTAL_DEVTOOLS off, as in a store build) never matches it.
struct DebugAccess {
    struct Combination {
        float music;
        float sound;
        float notificationTime;
    };
    static constexpr Combination Code{3.0f, 7.0f, 1.0f};

    static bool Built();
    static bool Matches(float music, float sound, float notificationTime);
};

} // namespace kestal
