#include "framework/backend/DeviceDisplay.h"

namespace kestal::fw {

std::optional<ScreenOrientation> DeviceDisplay::OrientationOf(SDL_Window* window) {
    // SDL names the side of the portrait screen that is now up: the right
    // side up is the device turned anticlockwise, which puts what was the
    // top edge (where a cut-out sits) on the left.
    switch (SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window))) {
    case SDL_ORIENTATION_LANDSCAPE:
        return ScreenOrientation::LandscapeLeft;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return ScreenOrientation::LandscapeRight;
    case SDL_ORIENTATION_PORTRAIT:
        return ScreenOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return ScreenOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_UNKNOWN:
        break;
    }
    return std::nullopt;
}

std::optional<SafeArea> DeviceDisplay::SafeAreaOf(SDL_Window* window) {
    // SDL 2 has no call for a window's safe area, so this build reports
    // none and the whole window is safe. A device build fills this in from
    // the system (on Android, the display cut-out's safe insets of the
    // activity's window); everything above reads it through Display::Safe.
    (void)window;
    return std::nullopt;
}

} // namespace kestal::fw
