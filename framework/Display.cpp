/*
 * Keeps the screen's facts and the display settings in one static struct, which setters write and
 * getters read. A change of resolution takes two steps: SetResolution stores a request, and
 * TakeResolutionRequest hands it over once. The stored size itself changes through SetScreen,
 * which also resizes the main camera.
 */
#include "framework/Display.h"

#include "framework/gfx/Camera.h"

#include <algorithm>
#include <optional>

namespace kestal::fw {

namespace {

struct ResolutionRequest {
    int width;
    int height;
    bool fullscreen;
};

struct DisplayState {
    int width = 540;
    int height = 960;
    float dpi = 96.0f;
    // Empty means none was reported, and Safe then follows the current screen size. A reported
    // area is kept as it is when SetScreen changes the size.
    std::optional<SafeArea> safeArea;
    std::optional<ScreenOrientation> orientation;
    bool fullscreen = false;
    std::optional<ResolutionRequest> request;
    std::vector<DisplayMode> modes;
    int targetFrameRate = -1;
    bool vsync = false;
    int qualityLevel = 2;
    bool neverSleep = false;
};

DisplayState state;

} // namespace

int Display::ScreenWidth() {
    return state.width;
}
int Display::ScreenHeight() {
    return state.height;
}
float Display::Dpi() {
    return state.dpi;
}

SafeArea Display::Safe() {
    return state.safeArea.value_or(SafeArea{0, 0, state.width, state.height});
}

ScreenOrientation Display::Orientation() {
    if (state.orientation)
        return *state.orientation;
    // A square screen counts as portrait, since the width must be strictly larger.
    return state.width > state.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

bool Display::Fullscreen() {
    return state.fullscreen;
}

void Display::SetResolution(int width, int height, bool fullscreen) {
    // A newer request replaces one not yet taken.
    state.request = ResolutionRequest{width, height, fullscreen};
}

void Display::SetFullscreen(bool fullscreen) {
    SetResolution(state.width, state.height, fullscreen);
}

bool Display::TakeResolutionRequest(int& width, int& height, bool& fullscreen) {
    // Without a request the three output arguments keep their values.
    if (!state.request)
        return false;
    width = state.request->width;
    height = state.request->height;
    fullscreen = state.request->fullscreen;
    // The flag changes here and not in SetResolution, so Fullscreen reports the old mode until the
    // request is taken.
    state.fullscreen = fullscreen;
    state.request.reset();
    return true;
}

const std::vector<DisplayMode>& Display::Modes() {
    return state.modes;
}

void Display::SetModes(std::vector<DisplayMode> modes) {
    const auto larger = [](const DisplayMode& a, const DisplayMode& b) {
        // Width decides and height breaks ties: 1920x1080, then 1280x1024, then 1280x720. Equal
        // sizes compare false both ways, as std::sort requires.
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    };
    std::sort(modes.begin(), modes.end(), larger);
    // std::unique drops only neighbouring duplicates, so it depends on the sort above having put
    // equal sizes side by side.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    state.modes = std::move(modes);
}

int Display::TargetFrameRate() {
    return state.targetFrameRate;
}
void Display::SetTargetFrameRate(int framesPerSecond) {
    state.targetFrameRate = framesPerSecond;
}
bool Display::VSync() {
    return state.vsync;
}
void Display::SetVSync(bool on) {
    state.vsync = on;
}
int Display::QualityLevel() {
    return state.qualityLevel;
}
void Display::SetQualityLevel(int level) {
    state.qualityLevel = level;
}
bool Display::NeverSleep() {
    return state.neverSleep;
}
void Display::SetNeverSleep(bool on) {
    state.neverSleep = on;
}

// The main camera draws the whole screen, so it takes the screen's size:
// left at its first size it would frame the world for another screen.
void Display::SetScreen(int width, int height, float dpi) {
    state.width = width;
    state.height = height;
    state.dpi = dpi;
    Camera::Main()->SetPixelSize(width, height);
}

void Display::SetSafeArea(SafeArea area) {
    state.safeArea = area;
}

void Display::ClearSafeArea() {
    state.safeArea.reset();
}

void Display::SetOrientation(ScreenOrientation orientation) {
    state.orientation = orientation;
}

void Display::ClearOrientation() {
    state.orientation.reset();
}

void Display::ResetForTests() {
    // Restores the 540 by 960 defaults and drops a waiting request and the modes. The main camera
    // is not told, so it keeps its pixel size.
    state = DisplayState{};
}

} // namespace kestal::fw
