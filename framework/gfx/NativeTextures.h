#pragma once

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace kestal::fw {

// Textures in the pixel format a renderer draws fastest. SDL's software
// renderer only has fast blits between a few 32-bit layouts (a copy that
// is scaled, tinted and blended from RGBA32 onto RGBA32 falls back to a
// generic per-pixel blit), and OpenGL uploads its first format as is, so
// every picture is made in the renderer's first 32-bit format with alpha
// (ARGB8888 on both).
struct NativeTextures {
    // The renderer's preferred 32-bit format with alpha, as an
    // SDL_PixelFormatEnum value.
    static std::uint32_t Format(SDL_Renderer* renderer);
    // A static texture of the surface's pixels in that format, blending on;
    // null when the renderer cannot make it.
    static std::shared_ptr<SDL_Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // A texture of that format to draw into, and one to fill with pixels
    // of that format; null when they cannot be made.
    static std::shared_ptr<SDL_Texture> Target(SDL_Renderer* renderer, int width, int height);
    static std::shared_ptr<SDL_Texture> Static(SDL_Renderer* renderer, int width, int height);
};

} // namespace kestal::fw
