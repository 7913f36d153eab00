#pragma once

#include <vector>

namespace kestal::fw {

// The part of the screen that no display cut-out or rounded corner covers,
// in screen pixels from the lower-left corner (y up).
struct SafeArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SafeArea&) const = default;
};

// A full-screen mode the display offers, in pixels.
struct DisplayMode {
    int width = 0;
    int height = 0;

    bool operator==(const DisplayMode&) const = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Display facts and settings. The backend keeps the size, the safe area and
// the orientation current: on a desktop the safe area is the whole window and
// the orientation follows the window's shape, on a device both come from the
// system (see DeviceDisplay). Tests inject either. Frame rate, vertical sync
// and quality are requests the backend honours where it can.
class Display {
public:
    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();
    static SafeArea Safe();
    static ScreenOrientation Orientation();
    static bool Fullscreen();
    // Asks the backend for a window size and mode; applied at the next frame.
    static void SetResolution(int width, int height, bool fullscreen);
    static void SetFullscreen(bool fullscreen);
    static bool TakeResolutionRequest(int& width, int& height, bool& fullscreen);
    // The display's modes, largest first, each size once; none on a device
    // whose one mode is its screen, or before the backend reports them.
    static const std::vector<DisplayMode>& Modes();

    // -1 means "as fast as the platform likes".
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool VSync();
    static void SetVSync(bool on);
    static int QualityLevel();
    static void SetQualityLevel(int level);
    static bool NeverSleep();
    static void SetNeverSleep(bool on);

    // The backend reports the drawable size, safe area and orientation.
    static void SetScreen(int width, int height, float dpi = 96.0f);
    static void SetSafeArea(SafeArea area);
    // Back to the whole screen.
    static void ClearSafeArea();
    static void SetOrientation(ScreenOrientation orientation);
    // Sorted largest first, sizes met twice (modes of other refresh rates)
    // kept once.
    static void SetModes(std::vector<DisplayMode> modes);
    // Back to following the screen's shape (wide is landscape left).
    static void ClearOrientation();

    static void ResetForTests();
};

} // namespace kestal::fw
