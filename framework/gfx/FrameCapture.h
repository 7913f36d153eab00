#pragma once

#include "framework/gfx/Colour.h"

#include <filesystem>

struct SDL_Renderer;

namespace kestal::fw {

// Reads back what a renderer has drawn: the frame as a PNG (the offscreen
// picture of a headless run, or a screenshot of a window), or one pixel.
struct FrameCapture {
    static bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& file);
    // y up from the bottom row.
    static Colour PixelAt(SDL_Renderer* renderer, int x, int y);
};

} // namespace kestal::fw
