#pragma once

#include "seams/IDebugInput.h"

#include <functional>
#include <string_view>

namespace kestal {

// The developer console as the game scene sees it: it comes from a layer
// above the game's, and in a build without the developer tools there is
// none. The scene's hotkeys offer it each frame's keys first and skip the
// game keys it holds back; the settings panel opens it through the table.
class IDebugConsole : public IDebugInput {
public:
    // True when this frame's keys were used by the console (its toggle, or
    // its suggestion keys while open): the game's hotkeys then rest.
    virtual bool HandleFrameKeys() = 0;
    // Whether a game hotkey still works while the console is as it is.
    virtual bool AllowsGameKey(std::string_view key) const = 0;
    // Only while the settings show and their access check passes: the
    // settings close and the console toggles. True when it toggled.
    virtual bool ToggleFromSettings(bool settingsShowing, bool accessCheckPasses,
                                    const std::function<void()>& closeSettings) = 0;
    virtual void Close() = 0;
};

} // namespace kestal
