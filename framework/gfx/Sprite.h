#pragma once

#include "framework/gfx/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace kestal::fw {

// The edges of a sliced sprite, in pixels, that keep their size when the
// sprite is stretched.
struct SpriteBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorders&) const = default;
};

// A picture to draw: pixels with alpha and the borders (left, bottom,
// right, top in pixels) that stay unscaled when it is drawn sliced. Sprites
// come from PNG resources or are drawn procedurally here, so simple shapes
// need no art files.
class Sprite {
public:
    using Borders = SpriteBorders;
    // ARGB8888 (an SDL_PixelFormatEnum value): what SDL's renderers draw
    // fastest, so most pictures need no conversion on the way to a texture.
    static constexpr std::uint32_t PixelFormat = 0x16362004u;

    Sprite(std::shared_ptr<SDL_Surface> pixels, Borders borders = Borders());

    // A PNG resource by path without extension; null, without a log line,
    // when it is missing or unreadable. Cached by path.
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    // A filled rounded rectangle whose corners keep their radius (pixels)
    // at any size, a filled circle, and a ring whose thickness is a fraction
    // of the radius.
    static std::shared_ptr<const Sprite> RoundedRect(int radius);
    static std::shared_ptr<const Sprite> Circle();
    static std::shared_ptr<const Sprite> Ring(float thickness);
    // One white pixel: plain rectangles.
    static std::shared_ptr<const Sprite> White();
    // A white square of that many pixels whose alpha is the coverage (0..1)
    // at each pixel centre, given as fractions of the side from the top
    // left. Views paint their own soft shapes with it; cached by the key, so
    // one key always names one shape.
    using Coverage = std::function<float(float u, float v)>;
    static std::shared_ptr<const Sprite> Painted(const std::string& key, int size, const Coverage& coverage);
    static void ResetForTests();

    int Width() const;
    int Height() const;
    Vec2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    const Borders& Border() const { return _borders; }
    bool HasBorder() const { return _borders != Borders{}; }
    // No pixel lets anything behind show through, so it can be copied
    // without blending.
    bool IsOpaque() const { return _opaque; }

    // Never reused by another sprite, so a painter can key its textures
    // by it.
    std::uint64_t Id() const { return _id; }
    SDL_Surface* Pixels() const { return _pixels.get(); }

private:
    std::shared_ptr<SDL_Surface> _pixels;
    Borders _borders;
    std::uint64_t _id;
    bool _opaque;
};

} // namespace kestal::fw
