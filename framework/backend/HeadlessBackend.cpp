#include "framework/backend/HeadlessBackend.h"

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/Log.h"

#include <SDL_image.h>

namespace kestal::fw {

HeadlessBackend::HeadlessBackend(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface != nullptr)
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) {
        Log(LogLevel::Error, std::string("Could not create the offscreen renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Display::SetScreen(width, height);
    App::SetRenderer(_renderer);
}

HeadlessBackend::~HeadlessBackend() {
    if (App::Renderer() == _renderer)
        App::SetRenderer(nullptr);
    if (_renderer != nullptr)
        SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr)
        SDL_FreeSurface(_surface);
}

void HeadlessBackend::Inject(InputEvent event) {
    App::PushEvent(std::move(event));
}

void HeadlessBackend::Step(double seconds) {
    App::RunFrame(seconds);
    if (_renderer != nullptr)
        SDL_RenderPresent(_renderer);
}

void HeadlessBackend::Steps(int count, double seconds) {
    for (int i = 0; i < count; ++i)
        Step(seconds);
}

std::uint32_t HeadlessBackend::PixelAt(int x, int y) const {
    if (_surface == nullptr || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
        return 0;
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const auto* pixel = row + x * 4;
    return (std::uint32_t(pixel[0]) << 24) | (std::uint32_t(pixel[1]) << 16) |
           (std::uint32_t(pixel[2]) << 8) | pixel[3];
}

bool HeadlessBackend::SavePng(const std::filesystem::path& path) const {
    if (_surface == nullptr)
        return false;
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        Log(LogLevel::Warning, "Could not save " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace kestal::fw
