/*
 * Copies pixels back from the renderer's current target into a PNG file or a single colour.
 * Reading waits for the drawing queued so far, so both calls are slow and belong after the drawing
 * and before the present.
 */
#include "framework/gfx/FrameCapture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace kestal::fw {

bool FrameCapture::SavePng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    const bool saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                            surface->pitch) == 0 &&
                       IMG_SavePNG(surface, file.string().c_str()) == 0;
    // Reached whether reading or saving failed, so the surface is freed on both outcomes.
    SDL_FreeSurface(surface);
    return saved;
}

Colour FrameCapture::PixelAt(SDL_Renderer* renderer, int x, int y) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Uint8 rgba[4] = {0, 0, 0, 0};
    // SDL counts rows from the top: with a height of 960, y = 0 reads row 959.
    const SDL_Rect one{x, height - 1 - y, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return Colour::FromBytes(rgba[0], rgba[1], rgba[2], rgba[3]);
}

} // namespace kestal::fw
