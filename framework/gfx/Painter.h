#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Sprite.h"
#include "framework/gfx/TextRunCache.h"
#include "framework/gfx/Vec2.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace kestal::fw {

// Screen corners of a drawn rectangle, in pixels from the lower-left of the
// output (y up): bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vec2, 4>;

// Draws textured and plain quads through an SDL renderer. Every quad is two
// triangles, so rotated, flipped and perspective-projected rectangles need
// no special case. Also owns the text run cache of its renderer.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);

    SDL_Renderer* Renderer() const { return _renderer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Reads the output size again (after a window resize).
    void RefreshSize();

    void Clear(const Colour& colour);
    void FillQuad(const Quad& quad, const Colour& colour);
    // uv is the part of the texture to show, 0..1 from its top-left.
    void DrawTexture(SDL_Texture* texture, const Quad& quad, const Colour& colour,
                     const Rect& uv = {0, 0, 1, 1});
    // Stretches the middle of the sprite and keeps its borders at their
    // pixel size times borderScale.
    void DrawSliced(const Sprite& sprite, const Quad& quad, Vec2 quadSize, const Colour& colour,
                    float borderScale);
    // A pie of the sprite from 12 o'clock clockwise (fill 0..1).
    void DrawRadial(const Sprite& sprite, const Quad& quad, const Colour& colour, float fill);

    // Clipping to a screen rectangle (y up); nested clips intersect.
    void PushClip(const Rect& screen);
    void PopClip();
    // Replaces every clip with this one (or none).
    void SetClip(const std::optional<Rect>& screen);
    // Whether a screen rectangle lies wholly outside the current clip.
    bool ClippedAway(const Rect& screen) const;

    TextRunCache& TextRuns() { return _text; }
    // The sprite's pixels as a texture of this painter's renderer, made on
    // first use. Textures live with the painter, which must go before its
    // renderer does.
    SDL_Texture* TextureOf(const Sprite& sprite);

    // The output as a PNG; false when it cannot be read or written.
    bool SavePng(const std::filesystem::path& file) const;
    // One output pixel (y up), for tests.
    Colour PixelAt(int x, int y) const;

    // How many triangles were sent this frame (reset by Clear).
    int Triangles() const { return _triangles; }

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
    };
    void Submit(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                const Colour& colour);
    void ApplyClip() const;

    SDL_Renderer* _renderer;
    int _width = 0;
    int _height = 0;
    std::vector<Rect> _clips;
    TextRunCache _text;
    std::unordered_map<std::uint64_t, std::shared_ptr<SDL_Texture>> _sprites;
    int _triangles = 0;
};

} // namespace kestal::fw
