#pragma once

#include "framework/Signal.h"

#include <filesystem>

namespace kestal {

// A window onto the running game for scripts that play it from outside (the
// end-to-end check under Xvfb): a few times a second it writes where the
// things a player touches are on screen, so a script can click and drag them
// by name instead of by guessed pixels. The first line names the loaded
// scenes ("scenes MenuScene ..."); then one line per button (or other control), card, verb token
// and situation window that is active:
//   <object path> <centre x> <centre y> <width> <height> <on|off>
// in window pixels from the top left, "off" for a control that does not take
// clicks. The file is replaced whole, never seen half written.
class LayoutProbe {
public:
    explicit LayoutProbe(std::filesystem::path file);

private:
    void Write() const;

    std::filesystem::path _file;
    fw::Connection _endOfFrame;
};

} // namespace kestal
