/*
 * Creates SDL textures in one pixel format chosen per renderer and hands them out as shared
 * pointers that destroy the texture with the last owner. FromSurface converts a picture to that
 * format when it differs, then fills a static texture with it.
 */
#include "framework/gfx/NativeTextures.h"

#include <SDL.h>

namespace kestal::fw {

namespace {

std::shared_ptr<SDL_Texture> Make(SDL_Renderer* renderer, int access, int width, int height) {
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, NativeTextures::Format(renderer), access, width, height)
                 : nullptr;
    return texture ? std::shared_ptr<SDL_Texture>(texture, SDL_DestroyTexture) : nullptr;
}

} // namespace

// Takes the first match in the renderer's own order. A null renderer, a failed query or a list
// without a match gives ARGB8888.
std::uint32_t NativeTextures::Format(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 format = info.texture_formats[i];
            if (SDL_BITSPERPIXEL(format) == 32 && SDL_ISPIXELFORMAT_ALPHA(format)) {
                return format;
            }
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

std::shared_ptr<SDL_Texture> NativeTextures::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) {
        return nullptr;
    }
    const Uint32 format = Format(renderer);
    SDL_Surface* converted = nullptr;
    // SDL_UpdateTexture copies raw bytes without converting them, so the pixels must already be in
    // the texture's format.
    if (surface->format->format != format) {
        converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        if (!converted) {
            return nullptr;
        }
    }
    SDL_Surface* source = converted ? converted : surface;
    auto texture = Static(renderer, source->w, source->h);
    if (texture && SDL_UpdateTexture(texture.get(), nullptr, source->pixels, source->pitch) == 0) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    } else {
        texture.reset();
    }
    // Frees just the converted copy; the caller keeps its surface. SDL_FreeSurface ignores null,
    // which is what is passed when no conversion was needed.
    SDL_FreeSurface(converted);
    return texture;
}

std::shared_ptr<SDL_Texture> NativeTextures::Target(SDL_Renderer* renderer, int width, int height) {
    return Make(renderer, SDL_TEXTUREACCESS_TARGET, width, height);
}

std::shared_ptr<SDL_Texture> NativeTextures::Static(SDL_Renderer* renderer, int width, int height) {
    return Make(renderer, SDL_TEXTUREACCESS_STATIC, width, height);
}

} // namespace kestal::fw
