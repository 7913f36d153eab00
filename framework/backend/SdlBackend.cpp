/*
 * Connects an SDL window to App: system events go in and drawn frames come out. Open must succeed
 * before Run, because it creates the window and renderer that the rest relies on. Each pass of Run
 * translates the waiting events, applies display requests, runs one App frame with the time since
 * the previous one and presents it, then waits out the remaining frame time if vsync is off.
 * Screen size, orientation and safe area are published through Display, where Translate reads the
 * size back to scale touches.
 */
#include "framework/backend/SdlBackend.h"

#include "framework/App.h"
#include "framework/Application.h"
#include "framework/Display.h"
#include "framework/InputEvent.h"
#include "framework/Log.h"
#include "framework/backend/DeviceDisplay.h"

#include <SDL_image.h>
#include <algorithm>

namespace kestal::fw {

namespace {

// Used when Display has no positive target rate.
constexpr int fallbackFrameRate = 60;

InputEvent MouseButtonEvent(InputEventType type, const SDL_MouseButtonEvent& button) {
    // Mouse ids are negative so they cannot collide with finger ids, which count up from 0. A
    // button other than right or middle counts as the left one, -1.
    int id = button.button == SDL_BUTTON_RIGHT ? -2 : button.button == SDL_BUTTON_MIDDLE ? -3 : -1;
    return type == InputEventType::PointerDown ? InputEvent::PointerDown(id, float(button.x), float(button.y))
                                               : InputEvent::PointerUp(id, float(button.x), float(button.y));
}

// The Android back key arrives as AC_BACK; the game knows it as Escape.
std::string KeyName(SDL_Keycode key) {
    return key == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(key);
}

} // namespace

SdlBackend::~SdlBackend() {
    // Clears the registration only while it is still this renderer, and before the renderer is
    // destroyed.
    if (App::Renderer() == _renderer)
        App::SetRenderer(nullptr);
    if (_renderer != nullptr)
        SDL_DestroyRenderer(_renderer);
    if (_window != nullptr)
        SDL_DestroyWindow(_window);
    if (_initialised)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log(MessageLevel::Error, std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    // From here on a failed Open can simply return: the destructor releases whatever was created.
    _initialised = true;
    // A finger is a pointer of its own; SDL must not also make it a mouse
    // for us, nor a mouse a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        Log(MessageLevel::Error, std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (_renderer == nullptr) {
        Log(MessageLevel::Info,
            std::string("No hardware renderer (") + SDL_GetError() + "), drawing in software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        Log(MessageLevel::Error, std::string("Could not create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    Log(MessageLevel::Info, std::string("Renderer: ") + info.name);
    // Published before Open returns, so the first frame already finds the real size in Display.
    UpdateScreenSize();
    ReportDisplayModes();
    App::SetRenderer(_renderer);
    return true;
}

// A phone's one mode is its screen: offering it as a choice says nothing.
void SdlBackend::ReportDisplayModes() {
    std::vector<DisplayMode> modes;
    const int display = SDL_GetWindowDisplayIndex(_window);
    // SDL reports an error as a negative count, which skips the loop just as 0 does and leaves the
    // list empty.
    const int count = Application::IsMobilePlatform() ? 0 : SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        // SDL lists a size again for each refresh rate or pixel format; only the size is kept, so
        // equal entries can occur.
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
            modes.push_back({mode.w, mode.h});
    }
    Display::SetModes(std::move(modes));
}

void SdlBackend::UpdateScreenSize() {
    int width = 0, height = 0;
    // The size in pixels, which on a high-density display is larger than the window's own size.
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    float dpi = 96.0f;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr);
    // The preset 96 survives a failed query, and this check covers a query that answers zero.
    Display::SetScreen(width, height, dpi > 0 ? dpi : 96.0f);
    // An unknown orientation clears the old value, which could otherwise linger after the window
    // moves to another display.
    if (const auto orientation = DeviceDisplay::OrientationOf(_window))
        Display::SetOrientation(*orientation);
    else
        Display::ClearOrientation();
    if (const auto safeArea = DeviceDisplay::SafeAreaOf(_window))
        Display::SetSafeArea(*safeArea);
    else
        Display::ClearSafeArea();
}

void SdlBackend::ApplyDisplayRequests() {
    // SDL keeps the screen awake unless a hint lets it sleep; a scene that
    // asks for it never sleeps either way.
    if (Display::NeverSleep() && SDL_IsScreenSaverEnabled())
        SDL_DisableScreenSaver();
    int width = 0, height = 0;
    bool fullscreen = false;
    if (!Display::TakeResolutionRequest(width, height, fullscreen))
        return;
    // Desktop fullscreen keeps the desktop's resolution, so the requested width and height count
    // only for a window.
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen && width > 0 && height > 0)
        SDL_SetWindowSize(_window, width, height);
    // Run calls App::RunFrame right after this, and that frame should see the new size without
    // waiting for the window event.
    UpdateScreenSize();
}

// A finger's id is its index in _fingers, where -1 marks a free slot. With two fingers down as 0
// and 1, lifting the first frees slot 0; the next finger to land becomes 0 while the other stays
// 1.
int SdlBackend::PointerIdForFinger(SDL_FingerID finger, bool releasing) {
    auto found = std::find(_fingers.begin(), _fingers.end(), finger);
    if (found == _fingers.end()) {
        // Reuse the first free slot so ids stay small, like touch indices.
        found = std::find(_fingers.begin(), _fingers.end(), SDL_FingerID(-1));
        if (found == _fingers.end())
            found = _fingers.insert(_fingers.end(), finger);
        else
            *found = finger;
    }
    int id = static_cast<int>(found - _fingers.begin());
    // Freed only after the id is taken, so the release carries the same id as the press.
    if (releasing)
        *found = -1;
    return id;
}

// Returns nothing for events the app has no use for. Size and orientation changes also refresh
// Display on the way.
std::optional<InputEvent> SdlBackend::Translate(const SDL_Event& event) {
    int width = std::max(1, Display::ScreenWidth());
    int height = std::max(1, Display::ScreenHeight());
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes out of touches are dropped, since the finger events already
        // report the same contact.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        return MouseButtonEvent(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                                  : InputEventType::PointerUp,
                                event.button);
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        // The same id as the left button, so press, drag and release form one pointer.
        return InputEvent::PointerMove(-1, float(event.motion.x), float(event.motion.y));
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        InputEvent wheel = InputEvent::Of(InputEventType::Wheel);
        // The precise values keep the fractions of a smooth scroll that the whole-number fields
        // lose.
        wheel.wheelX = event.wheel.preciseX;
        wheel.wheelY = event.wheel.preciseY;
        return wheel;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool up = event.type == SDL_FINGERUP;
        int id = PointerIdForFinger(event.tfinger.fingerId, up);
        // SDL gives touch positions as fractions of the window: 0.5 on a width of 1080 is 540.
        float x = event.tfinger.x * float(width), y = event.tfinger.y * float(height);
        if (event.type == SDL_FINGERDOWN)
            return InputEvent::PointerDown(id, x, y, true);
        return up ? InputEvent::PointerUp(id, x, y, true) : InputEvent::PointerMove(id, x, y, true);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        auto key =
            InputEvent::Key(event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp,
                            KeyName(event.key.keysym.sym));
        // Set for the further key-downs the system sends while a key is held.
        key.repeat = event.key.repeat != 0;
        return key;
    }
    case SDL_TEXTINPUT: {
        InputEvent text = InputEvent::Of(InputEventType::TextInput);
        text.text = event.text.text;
        return text;
    }
    case SDL_QUIT:
        return InputEvent::Of(InputEventType::Quit);
    case SDL_APP_WILLENTERBACKGROUND:
        return InputEvent::Of(InputEventType::WillEnterBackground);
    case SDL_APP_DIDENTERFOREGROUND:
        return InputEvent::Of(InputEventType::DidEnterForeground);
    case SDL_WINDOWEVENT:
        // This event comes for resizes made by the program as well as by the user. Display is
        // updated first because the event's size is read from it.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateScreenSize();
            InputEvent resized = InputEvent::Of(InputEventType::WindowResized);
            resized.width = Display::ScreenWidth();
            resized.height = Display::ScreenHeight();
            return resized;
        }
        return std::nullopt;
    case SDL_DISPLAYEVENT:
        // A turned device moves its cut-out; the window's size event may
        // not come when only the direction changed.
        if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
            UpdateScreenSize();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void SdlBackend::WaitForNextFrame(std::uint64_t frameStart) {
    int rate = Display::TargetFrameRate() > 0 ? Display::TargetFrameRate() : fallbackFrameRate;
    double frequency = double(SDL_GetPerformanceFrequency());
    double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
    // At 60 frames a second a frame has 16.7 ms. If the work took 5, 11.7 remain and SDL_Delay
    // gets 11; the fraction is dropped so the wait leans short, and less than a millisecond is not
    // slept at all.
    double remaining = 1.0 / rate - elapsed;
    if (remaining > 0.001)
        SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& path) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first failure, so a null surface is never read; SDL_FreeSurface
    // accepts null afterwards.
    bool saved = surface != nullptr &&
                 SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                      surface->pitch) == 0 &&
                 IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        Log(MessageLevel::Warning, "Could not save a screenshot to " + path.string() + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

void SdlBackend::Run(std::optional<int> maxFrames, const std::filesystem::path& screenshot) {
    // Taken just before the loop, so the first frame gets a time close to zero.
    std::uint64_t previous = SDL_GetPerformanceCounter();
    double frequency = double(SDL_GetPerformanceFrequency());
    for (int frame = 0; !Application::QuitRequested() && (!maxFrames || frame < *maxFrames); ++frame) {
        std::uint64_t start = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (auto translated = Translate(event))
                App::PushEvent(std::move(*translated));
        }
        ApplyDisplayRequests();
        // Measured from start to start, so the time includes the previous frame's wait.
        App::RunFrame(double(start - previous) / frequency);
        previous = start;
        // Asked again after the frame, which may itself have requested the quit. With maxFrames 3,
        // frame 2 is the last.
        bool last = Application::QuitRequested() || (maxFrames && frame + 1 == *maxFrames);
        // Saved before presenting, because the back buffer's contents are not defined afterwards.
        if (last && !screenshot.empty())
            SaveScreenshot(screenshot);
        SDL_RenderPresent(_renderer);
        if (!Display::VSync())
            WaitForNextFrame(start);
    }
}

} // namespace kestal::fw
