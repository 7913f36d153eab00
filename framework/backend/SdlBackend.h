#pragma once

#include <SDL.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestal::fw {

struct InputEvent;

// A real window (resizable, portrait phone proportions by default) with a
// hardware renderer, or the software one when there is none. It turns SDL's
// mouse, touch and key events into InputEvents and runs frames on the real
// clock until the app quits or the window closes.
class SdlBackend {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Kestal";
    };

    SdlBackend() = default;
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(const Options& options);
    // Runs until quit, or for maxFrames frames when given; with a path, the
    // last frame drawn is also saved there as a PNG.
    void Run(std::optional<int> maxFrames = std::nullopt, const std::filesystem::path& screenshot = {});
    // The frame drawn but not yet presented, as a PNG.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    // One SDL event as zero or one InputEvents. Touch-emulated mouse events
    // are dropped so a finger is never also a mouse.
    std::optional<InputEvent> Translate(const SDL_Event& event);

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }

private:
    int PointerIdForFinger(SDL_FingerID finger, bool releasing);
    void ApplyDisplayRequests();
    void UpdateScreenSize();
    void ReportDisplayModes();
    void WaitForNextFrame(std::uint64_t frameStart);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _initialised = false;
    std::vector<SDL_FingerID> _fingers;
};

} // namespace kestal::fw
