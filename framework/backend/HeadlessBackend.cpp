/*
 * Runs the app without a window by drawing into a memory surface. The constructor registers a
 * software renderer with App, each Step then runs one App frame with the caller's time, and
 * PixelAt reads the result straight from the surface.
 */
#include "framework/backend/HeadlessBackend.h"

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/Log.h"
#include "framework/gfx/FrameCapture.h"

namespace kestal::fw {

HeadlessBackend::HeadlessBackend(int width, int height) {
    // The software renderer's own format, the one its fast blits are for.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface != nullptr)
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    // A failed surface leaves the renderer null as well, so one check covers both.
    if (_renderer == nullptr) {
        Log(MessageLevel::Error, std::string("Could not create the offscreen renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Display::SetScreen(width, height);
    App::SetRenderer(_renderer);
}

HeadlessBackend::~HeadlessBackend() {
    // Another renderer may have been registered since; that one must stay.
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
    // Presenting also flushes SDL's batched drawing into the surface.
    if (_renderer != nullptr)
        SDL_RenderPresent(_renderer);
}

void HeadlessBackend::Steps(int count, double seconds) {
    for (int i = 0; i < count; ++i)
        Step(seconds);
}

std::uint32_t HeadlessBackend::PixelAt(int x, int y) const {
    // Outside the surface the result is 0, the same as a fully transparent black pixel.
    if (_surface == nullptr || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
        return 0;
    // The pitch counts bytes and may include padding, so rows are stepped in bytes.
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], _surface->format, &r, &g, &b, &a);
    // Opaque red comes out as 0xFF0000FF.
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

bool HeadlessBackend::SavePng(const std::filesystem::path& path) const {
    if (!FrameCapture::SavePng(_renderer, path)) {
        Log(MessageLevel::Warning, "Could not save " + path.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace kestal::fw
