#pragma once

namespace kestal {

// Whether the game is being played or edited. It is played unless a
// developer mode switched editing on at start-up; tools made for editing
// (the content watcher) switch themselves off while it is played. A build
// without the developer tools (KESTAL_DEVTOOLS off, as in a store build) is
// always played.
class EditingMode {
public:
    static bool IsOn();
    // False, and still played, in a build without the developer tools.
    static bool SwitchOn();

    static void ResetForTests();
};

} // namespace kestal
