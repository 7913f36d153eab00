#pragma once

#include "framework/Display.h"

#include <SDL.h>
#include <optional>

namespace kestal::fw {

// What the system says about the display a window is on, for the window
// backend. Each call answers nothing where the system says nothing, and the
// backend then falls back to the desktop's rules (the whole window, the
// window's shape).
struct DeviceDisplay {
    // The way the device is held, where SDL knows it (phones and tablets).
    static std::optional<ScreenOrientation> OrientationOf(SDL_Window* window);
    // The part of the window clear of cut-outs and rounded corners, in the
    // renderer's pixels with y up.
    static std::optional<SafeArea> SafeAreaOf(SDL_Window* window);
};

} // namespace kestal::fw
