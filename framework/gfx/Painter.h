#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/LayerAtlas.h"
#include "framework/gfx/Mesh.h"
#include "framework/gfx/OcclusionGrid.h"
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
// no special case. Also owns the text run cache of its renderer and its
// offscreen layers.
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
    // The whole sprite stretched over the quad; an opaque sprite drawn
    // without transparency is copied rather than blended.
    void DrawSprite(const Sprite& sprite, const Quad& quad, const Colour& colour);
    // Triangles with a colour per vertex, in output pixels (y up), textured
    // by the sprite or plain without one.
    void DrawMesh(const Sprite* sprite, const Mesh& mesh);
    // A pie of the sprite from 12 o'clock clockwise (fill 0..1).
    void DrawRadial(const Sprite& sprite, const Quad& quad, const Colour& colour, float fill);
    // An upright quad moved onto whole pixels, so that what is drawn on it
    // stays sharp and every renderer samples it alike; others unchanged.
    static Quad SnapUpright(Quad quad);

    // Offscreen layers: a picture its owner (any id that no other owner
    // uses) composes once and then draws as a single texture. Between
    // BeginLayer and EndLayer everything drawn goes into the owner's layer
    // of that pixel size (y up from its lower-left corner, starting clear);
    // BeginLayer returns false, drawing nothing, when the renderer cannot
    // draw into textures or the size is out of its range. The stamp tells
    // the owner later whether the layer still holds what it composed: a
    // layer not drawn for a while, or one of a painter made since, is gone.
    bool BeginLayer(std::uint64_t owner, int width, int height);
    void EndLayer(std::uint64_t stamp);
    bool HasLayer(std::uint64_t owner, std::uint64_t stamp) const;
    // Draws the layer at an alpha (0..1) as if its content were drawn there
    // directly at that alpha.
    void DrawLayer(std::uint64_t owner, const Quad& quad, float alpha);
    // Where a layer drawn on the quad lands pixel for pixel (output pixels,
    // y down) and the part of that which is opaque; nothing when it is not
    // copied pixel for pixel (scaled, turned, faded) or has no opaque part.
    struct LayerPlacement {
        PixelBox box;
        PixelBox body;
    };
    std::optional<LayerPlacement> PlaceLayer(std::uint64_t owner, const Quad& quad, float alpha) const;
    // Draws only some parts (boxes inside its placement) of a layer placed
    // so, leaving out what is known to be hidden.
    void DrawLayerParts(std::uint64_t owner, const LayerPlacement& placement,
                        const std::vector<PixelBox>& parts);
    int Layers() const { return static_cast<int>(_layers.Size()); }
    // The texture and the part of it holding an owner's layer, for tools
    // and benchmarks that draw it themselves.
    struct LayerSource {
        SDL_Texture* texture;
        PixelBox box;
    };
    std::optional<LayerSource> LayerPicture(std::uint64_t owner) const;
    // Ends a frame: layers not drawn for LayerLifetimeFrames are dropped.
    void EndFrame();
    static constexpr std::uint64_t LayerLifetimeFrames = 120;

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
    // What drawing into a layer sets aside: the output it goes back to.
    struct SetAside {
        std::uint64_t owner;
        int width;
        int height;
        std::vector<Rect> clips;
    };
    void Submit(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                const Colour& colour);
    // Sends the triangles, turned from y up to the renderer's y down.
    void Render(SDL_Texture* texture, const Mesh& mesh);
    void ApplyClip() const;
    // Points the renderer at a layer's slot (or at the output without one).
    void Target(const LayerAtlas::Layer* layer);
    void CopyLayerPart(SDL_Texture* texture, const PixelBox& source, const PixelBox& place);
    // Layer parts on a GPU are gathered into one list of triangles per page
    // and sent at once, before anything else is drawn.
    void Batch(const LayerAtlas::Layer& layer, const PixelBox& source, const PixelBox& place);
    void Flush();

    SDL_Renderer* _renderer;
    int _width = 0;
    int _height = 0;
    std::vector<Rect> _clips;
    TextRunCache _text;
    std::unordered_map<std::uint64_t, std::shared_ptr<SDL_Texture>> _sprites;
    LayerAtlas _layers;
    SDL_Texture* _batchPage = nullptr;
    std::vector<Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    std::vector<SetAside> _targets;
    std::uint64_t _frame = 0;
    int _triangles = 0;
};

} // namespace kestal::fw
