#pragma once

#include "framework/gfx/OcclusionGrid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace kestal::fw {

// The painter's offscreen layers, packed into a few large textures
// (pages) that are drawn into and from: the table's cards then come from
// one or two textures, which a GPU renderer draws in one go. A page holds
// slots of one size, a layer's size rounded up to a multiple of 16 pixels,
// so freed slots fit the next layer of that size as they are.
class LayerAtlas {
public:
    struct Layer {
        SDL_Texture* page = nullptr;
        int pageWidth = 0;
        int pageHeight = 0;
        // The layer's pixels in its page (x right, y down).
        PixelBox slot;
        // Its colours are multiplied by its alpha (drawn with a blend that
        // expects that); where the renderer has no such blend, they are
        // divided back after composing.
        bool premultiplied = false;
        // The largest box about the middle where every pixel is opaque
        // (inside the slot's own pixels), and, where the renderer copies
        // faster than it blends (software; any renderer for a wholly opaque
        // picture), a copy of just that box drawn without blending when the
        // layer is copied pixel for pixel at full alpha. It is a texture of
        // its own because switching one texture between blending and
        // copying costs SDL's software renderer a search through every
        // texture drawn on the same output.
        PixelBox body;
        std::shared_ptr<SDL_Texture> bodyTexture;
        std::uint64_t stamp = 0;
        std::uint64_t lastDrawn = 0;
    };

    explicit LayerAtlas(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~LayerAtlas();
    LayerAtlas(const LayerAtlas&) = delete;
    LayerAtlas& operator=(const LayerAtlas&) = delete;

    Layer* Find(std::uint64_t owner);
    const Layer* Find(std::uint64_t owner) const;
    // The owner's layer of this pixel size, kept when it already has that
    // size; null when no texture of that size can be drawn into.
    Layer* Make(std::uint64_t owner, int width, int height);
    // Takes the composed pixels (ARGB, premultiplied, read from the slot):
    // divides them back where needed and finds the opaque middle.
    void Finish(Layer& layer, std::vector<std::uint32_t>& pixels);
    // Drops the layers not drawn since `oldest`.
    void DropDrawnBefore(std::uint64_t oldest);
    std::size_t Size() const { return _layers.size(); }

private:
    struct Page {
        std::shared_ptr<SDL_Texture> texture;
        int slotWidth = 0;
        int slotHeight = 0;
        int columns = 0;
        int rows = 0;
        std::vector<int> free;
        bool premultiplied = false;
    };
    Page* NewPage(int slotWidth, int slotHeight);
    void Release(const Layer& layer);

    SDL_Renderer* _renderer;
    std::vector<std::unique_ptr<Page>> _pages;
    std::unordered_map<std::uint64_t, Layer> _layers;
};

} // namespace kestal::fw
