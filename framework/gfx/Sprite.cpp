/*
 * Makes sprites from PNG files or from coverage functions and shares them through one map for the
 * whole program. Each factory builds a key and lets Cached run its maker only when that key is
 * new. Paint turns a coverage function into white pixels with alpha, and the constructor gives the
 * sprite its id and works out whether it is opaque.
 */
#include "framework/gfx/Sprite.h"

#include "framework/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace kestal::fw {

// The header writes the format as a bare number without including SDL; this stops the build if the
// two ever differ.
static_assert(Sprite::PixelFormat == SDL_PIXELFORMAT_ARGB8888);

namespace {

std::shared_ptr<SDL_Surface> OwnSurface(SDL_Surface* surface) {
    return surface ? std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface) : nullptr;
}

// Paints a square surface from a coverage function of the pixel centre
// (0..1 alpha), white everywhere else.
std::shared_ptr<SDL_Surface> Paint(int size, const std::function<float(float, float)>& coverage) {
    auto surface = OwnSurface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, Sprite::PixelFormat));
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < size; ++y) {
        // Rows are pitch bytes apart, which may be more than the width needs, so the step is taken
        // in bytes.
        auto* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            const float alpha = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            // Adding 0.5 rounds to the nearest step: a coverage of 0.5 becomes 128.
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<Uint8>(alpha * 255.0f + 0.5f));
        }
    }
    return surface;
}

// A format without alpha counts as opaque and a null surface does not. Pixels are read as 32 bits,
// so a format with alpha must have that size.
bool EveryPixelOpaque(SDL_Surface* surface) {
    if (!surface || !SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
        return surface != nullptr;
    }
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & surface->format->Amask) != surface->format->Amask) {
                return false;
            }
        }
    }
    return true;
}

// Antialiased edge: full inside the distance, fading over one pixel.
float Edge(float distanceInside) {
    // On the outline itself the result is 0.5; half a pixel inside it is 1, half a pixel outside
    // 0.
    return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f);
}

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    return cache;
}

// A null result is stored as well, so a PNG that failed to load is not looked for again until the
// cache is cleared.
std::shared_ptr<const Sprite> Cached(const std::string& key,
                                     const std::function<std::shared_ptr<const Sprite>()>& make) {
    auto& cache = Cache();
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    auto sprite = make();
    cache.emplace(key, sprite);
    return sprite;
}

std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace

// Opacity is worked out once, here, so the pixels must not change afterwards. It reads the member
// because the argument has been moved from.
Sprite::Sprite(std::shared_ptr<SDL_Surface> pixels, Borders borders)
    : _pixels(std::move(pixels)), _borders(borders), _id(NextId()), _opaque(EveryPixelOpaque(_pixels.get())) {
}

int Sprite::Width() const {
    return _pixels ? _pixels->w : 0;
}
int Sprite::Height() const {
    return _pixels ? _pixels->h : 0;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
    return Cached("png:" + std::string(path), [path]() -> std::shared_ptr<const Sprite> {
        const auto file = Assets::FindFile(path, {".png"});
        if (!file) {
            return nullptr;
        }
        auto loaded = OwnSurface(IMG_Load(file->string().c_str()));
        if (!loaded) {
            return nullptr;
        }
        auto pixels = OwnSurface(SDL_ConvertSurfaceFormat(loaded.get(), PixelFormat, 0));
        return pixels ? std::make_shared<const Sprite>(pixels) : nullptr;
    });
}

std::shared_ptr<const Sprite> Sprite::RoundedRect(int radius) {
    // Limited before the key is built, so radii of 0 and 1 share one sprite.
    radius = std::clamp(radius, 1, 256);
    return Cached("rounded:" + std::to_string(radius), [radius] {
        // Two corners and a middle of two pixels to stretch: radius 8 gives a side of 18.
        const int size = radius * 2 + 2;
        const float r = static_cast<float>(radius);
        auto pixels = Paint(size, [size, r](float x, float y) {
            // Distance from the nearest corner centre, or 0 along the straight edges.
            const float cx = std::clamp(x, r, size - r);
            const float cy = std::clamp(y, r, size - r);
            return Edge(r - std::hypot(x - cx, y - cy));
        });
        const float border = r;
        return std::make_shared<const Sprite>(pixels, Borders{border, border, border, border});
    });
}

std::shared_ptr<const Sprite> Sprite::Circle() {
    return Cached("circle", [] {
        constexpr int size = 128;
        constexpr float r = size / 2.0f;
        return std::make_shared<const Sprite>(
            Paint(size, [](float x, float y) { return Edge(r - std::hypot(x - r, y - r)); }));
    });
}

std::shared_ptr<const Sprite> Sprite::Ring(float thickness) {
    // Rounding to hundredths keeps the number of cached rings at 100 or fewer. A thickness of 0.25
    // becomes 25, which puts the inner radius at 48 of 64.
    const int hundredths = std::clamp(static_cast<int>(std::lround(thickness * 100.0f)), 1, 100);
    return Cached("ring:" + std::to_string(hundredths), [hundredths] {
        constexpr int size = 128;
        constexpr float r = size / 2.0f;
        const float inner = r * (1.0f - hundredths / 100.0f);
        return std::make_shared<const Sprite>(Paint(size, [inner](float x, float y) {
            const float d = std::hypot(x - r, y - r);
            // The smaller of the two coverages fades both the outer and the inner rim.
            return std::min(Edge(r - d), Edge(d - inner));
        }));
    });
}

std::shared_ptr<const Sprite> Sprite::White() {
    return Cached("white",
                  [] { return std::make_shared<const Sprite>(Paint(4, [](float, float) { return 1.0f; })); });
}

// The size is not part of the key: a later call with the same key gets the first sprite, whatever
// size or coverage it passes. Capturing coverage by reference works because Cached runs the maker
// before it returns.
std::shared_ptr<const Sprite> Sprite::Painted(const std::string& key, int size, const Coverage& coverage) {
    size = std::clamp(size, 1, 1024);
    return Cached("painted:" + key, [size, &coverage] {
        const float side = static_cast<float>(size);
        return std::make_shared<const Sprite>(
            Paint(size, [side, &coverage](float x, float y) { return coverage(x / side, y / side); }));
    });
}

// Sprites still held elsewhere live on, and the id counter is not reset, so new sprites never
// repeat an old id.
void Sprite::ResetForTests() {
    Cache().clear();
}

} // namespace kestal::fw
