#pragma once

#include "framework/InputEvent.h"

#include <SDL.h>
#include <filesystem>

namespace kestal::fw {

// No window: frames are stepped by the caller with a manual clock, events
// are injected, and each frame is drawn by SDL's software renderer into an
// RGBA surface that can be saved as a PNG. Needs no display.
class HeadlessBackend {
public:
    explicit HeadlessBackend(int width = 540, int height = 960);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool Ok() const { return _renderer != nullptr; }
    void Inject(InputEvent event);
    // One frame of the given real length.
    void Step(double seconds = 1.0 / 60);
    void Steps(int count, double seconds = 1.0 / 60);

    SDL_Renderer* Renderer() const { return _renderer; }
    SDL_Surface* Surface() const { return _surface; }
    // The colour of one pixel of the last frame, as 0xRRGGBBAA.
    std::uint32_t PixelAt(int x, int y) const;
    bool SavePng(const std::filesystem::path& path) const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace kestal::fw
