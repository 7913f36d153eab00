/*
 * Packs each owner's layer into a slot of a shared page texture, and for some layers keeps a
 * separate copy of the opaque middle. Make finds or allocates the slot, the caller composes into
 * it and reads the pixels back, and Finish processes those pixels. DropDrawnBefore gives back the
 * slots of layers that have gone undrawn. Pages own the textures while layers hold raw pointers to
 * them, so a layer must leave the map as soon as Release has run, which may destroy its page.
 */
#include "framework/gfx/LayerAtlas.h"

#include "framework/gfx/NativeTextures.h"

#include <SDL.h>
#include <algorithm>
#include <array>

namespace kestal::fw {

namespace {

constexpr int SlotStep = 16;
constexpr int PageSide = 2048;

int RoundUp(int value, int step) {
    // Exact multiples stay as they are: with step 16, 96 stays 96 and 100 becomes 112.
    return (value + step - 1) / step * step;
}

// Source colour added whole, destination kept by what the source leaves
// uncovered: the blend for colours already multiplied by their alpha.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Drawing into a clear layer with the ordinary blend leaves each colour
// multiplied by the coverage; this divides it back, in place.
void Unpremultiply(std::vector<Uint32>& pixels) {
    for (Uint32& pixel : pixels) {
        const Uint32 alpha = pixel >> 24;
        // Zero alpha would divide by zero, and full alpha leaves the colours unchanged.
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        auto channel = [&](int shift) {
            const Uint32 value = (pixel >> shift) & 0xFF;
            // Adding half of alpha rounds to nearest: value 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. The minimum stops a value above its alpha from spilling into the next
            // channel.
            return std::min<Uint32>(255, (value * 255 + alpha / 2) / alpha) << shift;
        };
        pixel = (alpha << 24) | channel(16) | channel(8) | channel(0);
    }
}

// The opaque box grown from the middle pixel: its row's opaque run, then
// up and down while that run stays opaque. Empty when the middle is not.
PixelBox OpaqueBody(const std::vector<Uint32>& pixels, int width, int height) {
    auto opaque = [&](int x, int y) {
        return (pixels[static_cast<std::size_t>(y) * width + x] >> 24) == 255;
    };
    const int middleX = width / 2;
    const int middleY = height / 2;
    // The size checks come first so that an empty picture is never indexed.
    if (width == 0 || height == 0 || !opaque(middleX, middleY)) {
        return {};
    }
    int left = middleX;
    int right = middleX;
    while (left > 0 && opaque(left - 1, middleY)) {
        --left;
    }
    while (right + 1 < width && opaque(right + 1, middleY)) {
        ++right;
    }
    auto rowOpaque = [&](int y) {
        for (int x = left; x <= right; ++x) {
            if (!opaque(x, y)) {
                return false;
            }
        }
        return true;
    };
    int top = middleY;
    int bottom = middleY;
    while (top > 0 && rowOpaque(top - 1)) {
        --top;
    }
    while (bottom + 1 < height && rowOpaque(bottom + 1)) {
        ++bottom;
    }
    // Both edges are inclusive, hence the added ones.
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace

LayerAtlas::~LayerAtlas() = default;

LayerAtlas::Layer* LayerAtlas::Find(std::uint64_t owner) {
    const auto found = _layers.find(owner);
    return found == _layers.end() ? nullptr : &found->second;
}

const LayerAtlas::Layer* LayerAtlas::Find(std::uint64_t owner) const {
    const auto found = _layers.find(owner);
    return found == _layers.end() ? nullptr : &found->second;
}

LayerAtlas::Page* LayerAtlas::NewPage(int slotWidth, int slotHeight) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    const int most = std::min(info.max_texture_width > 0 ? info.max_texture_width : PageSide,
                              info.max_texture_height > 0 ? info.max_texture_height : PageSide);
    const int side = std::min(PageSide, most);
    // A slot larger than the usual page side is still accepted up to the renderer's limit and gets
    // a page with a single column or row.
    if (slotWidth > most || slotHeight > most) {
        return nullptr;
    }
    auto page = std::make_unique<Page>();
    page->slotWidth = slotWidth;
    page->slotHeight = slotHeight;
    // Slots of 112 by 160 on a 2048 side give 18 columns and 12 rows, so the texture is cut to
    // 2016 by 1920 and holds 216 layers.
    page->columns = std::max(1, side / slotWidth);
    page->rows = std::max(1, side / slotHeight);
    page->texture = NativeTextures::Target(_renderer, page->columns * slotWidth, page->rows * slotHeight);
    if (!page->texture) {
        return nullptr;
    }
    // A renderer may refuse the custom blend. The flag is copied to each layer so that Finish
    // knows to divide the colours back.
    page->premultiplied = SDL_SetTextureBlendMode(page->texture.get(), PremultipliedBlend()) == 0;
    if (!page->premultiplied) {
        SDL_SetTextureBlendMode(page->texture.get(), SDL_BLENDMODE_BLEND);
    }
    // Handed out from the top-left on.
    for (int slot = page->columns * page->rows - 1; slot >= 0; --slot) {
        page->free.push_back(slot);
    }
    _pages.push_back(std::move(page));
    // Pages are held by unique_ptr, so this pointer stays good when the vector grows.
    return _pages.back().get();
}

LayerAtlas::Layer* LayerAtlas::Make(std::uint64_t owner, int width, int height) {
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(_renderer)) {
        return nullptr;
    }
    if (Layer* layer = Find(owner)) {
        if (layer->slot.width == width && layer->slot.height == height) {
            return layer;
        }
        // Release reads the slot and page from the layer, so it must run before the erase. The old
        // layer is gone even if no new slot can be made afterwards.
        Release(*layer);
        _layers.erase(owner);
    }
    const int slotWidth = RoundUp(width, SlotStep);
    const int slotHeight = RoundUp(height, SlotStep);
    auto fits = std::find_if(_pages.begin(), _pages.end(), [&](const auto& page) {
        // Sizes must match exactly; a larger free slot is not used, which keeps each page a
        // regular grid.
        return page->slotWidth == slotWidth && page->slotHeight == slotHeight && !page->free.empty();
    });
    Page* page = fits != _pages.end() ? fits->get() : NewPage(slotWidth, slotHeight);
    if (!page) {
        return nullptr;
    }
    const int index = page->free.back();
    page->free.pop_back();
    Layer& layer = _layers[owner];
    // Clears stamp, lastDrawn and the body, so a new layer starts as never drawn.
    layer = Layer{};
    layer.page = page->texture.get();
    layer.pageWidth = page->columns * slotWidth;
    layer.pageHeight = page->rows * slotHeight;
    // With 18 columns of 112 by 160 slots, index 20 is column 2, row 1, at x 224, y 160. The slot
    // keeps the requested size, not the rounded one.
    layer.slot = {index % page->columns * slotWidth, index / page->columns * slotHeight, width, height};
    layer.premultiplied = page->premultiplied;
    return &layer;
}

void LayerAtlas::Release(const Layer& layer) {
    auto page = std::find_if(_pages.begin(), _pages.end(),
                             [&](const auto& candidate) { return candidate->texture.get() == layer.page; });
    if (page == _pages.end()) {
        return;
    }
    Page& owner = **page;
    // Reverses the placement in Make: y 160 and x 224 give 1 * 18 + 2 = 20.
    owner.free.push_back(layer.slot.y / owner.slotHeight * owner.columns + layer.slot.x / owner.slotWidth);
    // A page with every slot free is destroyed along with its texture, so no layer may still point
    // to it.
    if (static_cast<int>(owner.free.size()) == owner.columns * owner.rows) {
        _pages.erase(page);
    }
}

// The pixels are tightly packed rows of the slot's own width, and they are changed in place.
void LayerAtlas::Finish(Layer& layer, std::vector<std::uint32_t>& pixels) {
    const int width = layer.slot.width;
    const int height = layer.slot.height;
    const int pitch = width * 4;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(layer.page, &format, nullptr, nullptr, nullptr);
    if (!layer.premultiplied) {
        Unpremultiply(pixels);
    }
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch, format,
                          pixels.data(), pitch);
    }
    // Only divided pixels differ from what the page already holds, so a premultiplied layer needs
    // no upload.
    if (!layer.premultiplied) {
        const SDL_Rect slot{layer.slot.x, layer.slot.y, width, height};
        SDL_UpdateTexture(layer.page, &slot, pixels.data(), pitch);
    }
    // Opaque pixels are the same multiplied by their alpha or not.
    layer.body = OpaqueBody(pixels, width, height);
    // Dropped before the early return below, so a recomposed layer cannot keep a copy of its old
    // picture.
    layer.bodyTexture.reset();
    const bool whole = layer.body == PixelBox{0, 0, width, height};
    if (layer.body.Empty() || (layer.premultiplied && !whole)) {
        // A GPU blends the opaque middle of a card about as fast as it
        // copies it; only a wholly opaque picture (a table cover) is worth
        // copying there.
        return;
    }
    layer.bodyTexture = NativeTextures::Static(_renderer, layer.body.width, layer.body.height);
    if (!layer.bodyTexture) {
        layer.body = {};
        return;
    }
    SDL_SetTextureBlendMode(layer.bodyTexture.get(), SDL_BLENDMODE_NONE);
    // Starts at the body's first pixel and keeps the full row pitch, which steps over the pixels
    // beside the body. In a layer 100 wide, a body at (4, 6) starts at pixel 604.
    SDL_UpdateTexture(layer.bodyTexture.get(), nullptr,
                      &pixels[static_cast<std::size_t>(layer.body.y) * width + layer.body.x], pitch);
}

void LayerAtlas::DropDrawnBefore(std::uint64_t oldest) {
    for (auto layer = _layers.begin(); layer != _layers.end();) {
        // A layer last drawn exactly at oldest is kept. Make leaves lastDrawn at 0, so a layer not
        // marked as drawn since then goes on the first call with a higher value.
        if (layer->second.lastDrawn < oldest) {
            Release(layer->second);
            // Erasing returns the next entry, so the loop advances by itself only when it keeps a
            // layer.
            layer = _layers.erase(layer);
        } else {
            ++layer;
        }
    }
}

} // namespace kestal::fw
