/*
 * Draws quads, sprites, meshes and cached layers through an SDL renderer. Quads, meshes and clips
 * have y up from the bottom edge and are flipped with _height on their way to SDL; layer parts are
 * pixel boxes that already have y down. Upright quads go to SDL's rectangle calls, turned ones
 * through Submit and Render as triangles. Some layer parts wait in a batch, and drawing by other
 * means or changing the clip flushes it first, which keeps the paint order. BeginLayer and
 * EndLayer nest, setting aside and restoring the output size and clips.
 */
#include "framework/gfx/Painter.h"

#include "framework/gfx/FrameCapture.h"
#include "framework/gfx/NativeTextures.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal::fw {

namespace {

// A point of the quad by its fractions across (u, from the left edge) and
// up (v, from the bottom edge).
Vec2 Bilinear(const Quad& quad, float u, float v) {
    // Corners run bottom-left, top-left, top-right, bottom-right, so 0 to 3 is the bottom edge and
    // 1 to 2 the top edge, both from left to right.
    const Vec2 bottom = Vec2::Lerp(quad[0], quad[3], u);
    const Vec2 top = Vec2::Lerp(quad[1], quad[2], u);
    return Vec2::Lerp(bottom, top, v);
}

SDL_Color ToSdl(const Colour& colour) {
    return SDL_Color{Colour::ToByte(colour.r), Colour::ToByte(colour.g), Colour::ToByte(colour.b),
                     Colour::ToByte(colour.a)};
}

// An unturned rectangle on screen, as SDL's rectangle (y down), which
// every renderer draws pixel-exact.
std::optional<SDL_FRect> Upright(const Quad& quad, float outputHeight) {
    // Mirrored and zero-sized quads fail the last two comparisons and so take the callers'
    // triangle path.
    const bool upright = std::abs(quad[0].x - quad[1].x) < 1e-3f && std::abs(quad[2].x - quad[3].x) < 1e-3f &&
                         std::abs(quad[0].y - quad[3].y) < 1e-3f && std::abs(quad[1].y - quad[2].y) < 1e-3f &&
                         quad[3].x > quad[0].x && quad[1].y > quad[0].y;
    if (!upright) {
        return std::nullopt;
    }
    // SDL wants the top edge measured from above: a quad from (10, 10) to (40, 30) on an output
    // 100 high becomes x 10, y 70, width 30, height 20.
    return SDL_FRect{quad[0].x, outputHeight - quad[1].y, quad[3].x - quad[0].x, quad[1].y - quad[0].y};
}

Rect Intersect(const Rect& first, const Rect& second) {
    const Vec2 min{std::max(first.x, second.x), std::max(first.y, second.y)};
    const Vec2 max{std::min(first.x + first.width, second.x + second.width),
                   std::min(first.y + first.height, second.y + second.height)};
    // Rectangles that do not meet give a size of zero at min, where the plain difference would be
    // negative.
    return Rect::MinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
}

} // namespace

Painter::Painter(SDL_Renderer* renderer) : _renderer(renderer), _text(renderer), _layers(renderer) {
    RefreshSize();
}

// The y flips depend on _height, so this has to run after the output changes size and before
// anything is drawn on it. Without a renderer the size stays as it was.
void Painter::RefreshSize() {
    if (_renderer) {
        SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    }
}

// The texture is made at the first use of a sprite's id and kept in _sprites, which owns it; later
// calls do not look at the pixels again. A failed attempt leaves the entry null, so the next call
// tries once more.
SDL_Texture* Painter::TextureOf(const Sprite& sprite) {
    std::shared_ptr<SDL_Texture>& texture = _sprites[sprite.Id()];
    if (!texture && sprite.Pixels()) {
        texture = NativeTextures::FromSurface(_renderer, sprite.Pixels());
    }
    return texture.get();
}

Quad Painter::SnapUpright(Quad quad) {
    const bool upright = std::abs(quad[0].x - quad[1].x) < 1e-3f && std::abs(quad[0].y - quad[3].y) < 1e-3f;
    if (!upright) {
        return quad;
    }
    // One shift for the four corners keeps the quad's size: a first corner at (10.4, 20.6) moves
    // them by (-0.4, 0.4). The opposite corner can still lie between pixels when the size is
    // fractional.
    const Vec2 shift{std::round(quad[0].x) - quad[0].x, std::round(quad[0].y) - quad[0].y};
    for (Vec2& corner : quad) {
        corner += shift;
    }
    return quad;
}

void Painter::Clear(const Colour& colour) {
    // Waiting layer parts go out before the clear, or they would appear on top of the cleared
    // output and count towards the new triangle total.
    Flush();
    _triangles = 0;
    _clips.clear();
    ApplyClip();
    const SDL_Color c = ToSdl(colour);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void Painter::Submit(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices, const Colour& colour) {
    Flush();
    // Fully transparent shapes stop here, which also ends the zero-alpha quads that FillQuad and
    // DrawTexture pass on.
    if (colour.a <= 0.0f) {
        return;
    }
    Mesh mesh{{}, indices};
    mesh.vertices.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        mesh.vertices.push_back({v.position, v.uv, colour});
    }
    Render(texture, mesh);
}

void Painter::DrawMesh(const Sprite* sprite, const Mesh& mesh) {
    Flush();
    SDL_Texture* texture = sprite ? TextureOf(*sprite) : nullptr;
    if (sprite && !texture) {
        return;
    }
    // Blending is a lasting state of the cached texture, and DrawSprite may have turned it off, so
    // it is set again for each mesh.
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    Render(texture, mesh);
}

void Painter::Render(SDL_Texture* texture, const Mesh& mesh) {
    std::vector<SDL_Vertex> out;
    out.reserve(mesh.vertices.size());
    // Positions are flipped to y down, but texture coordinates are passed as they are, since v
    // already runs down from the top. Inside a layer _height is the layer's height. The batch is
    // not flushed here; the callers have done that.
    const float height = static_cast<float>(_height);
    for (const MeshVertex& v : mesh.vertices) {
        out.push_back(SDL_Vertex{SDL_FPoint{v.position.x, height - v.position.y}, ToSdl(v.colour),
                                 SDL_FPoint{v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(_renderer, texture, out.data(), static_cast<int>(out.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
    _triangles += static_cast<int>(mesh.indices.size() / 3);
}

void Painter::FillQuad(const Quad& quad, const Colour& colour) {
    Flush();
    if (auto rect = Upright(quad, static_cast<float>(_height)); rect && colour.a > 0.0f) {
        const SDL_Color c = ToSdl(colour);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &*rect);
        // Counted as the two triangles the other path would draw, so the total does not depend on
        // which path was taken.
        _triangles += 2;
        return;
    }
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    Submit(nullptr, {{quad[0], {}}, {quad[1], {}}, {quad[2], {}}, {quad[3], {}}}, indices, colour);
}

void Painter::DrawTexture(SDL_Texture* texture, const Quad& quad, const Colour& colour, const Rect& uv) {
    Flush();
    if (!texture) {
        return;
    }
    if (auto rect = Upright(quad, static_cast<float>(_height)); rect && colour.a > 0.0f) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        // The uv rectangle becomes whole texels: x 0.25 and width 0.5 of a texture 64 wide give 16
        // and 32. A region that rounds to nothing is not drawn.
        const SDL_Rect source{static_cast<int>(std::lround(uv.x * width)),
                              static_cast<int>(std::lround(uv.y * height)),
                              static_cast<int>(std::lround(uv.width * width)),
                              static_cast<int>(std::lround(uv.height * height))};
        if (source.w <= 0 || source.h <= 0) {
            return;
        }
        const SDL_Color c = ToSdl(colour);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(_renderer, texture, &source, &*rect);
        // The tint stays on the texture after the copy, so it is put back to neutral;
        // CopyLayerPart, for one, sets no tint of its own.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        _triangles += 2;
        return;
    }
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    const float u0 = uv.x;
    const float u1 = uv.x + uv.width;
    const float v0 = uv.y;
    const float v1 = uv.y + uv.height;
    // The lower corners get v1, the larger v, because v grows downwards in the texture while the
    // quad's y grows upwards.
    Submit(texture, {{quad[0], {u0, v1}}, {quad[1], {u0, v0}}, {quad[2], {u1, v0}}, {quad[3], {u1, v1}}},
           indices, colour);
}

void Painter::DrawSprite(const Sprite& sprite, const Quad& quad, const Colour& colour) {
    SDL_Texture* texture = TextureOf(sprite);
    if (!texture) {
        return;
    }
    // At full alpha an opaque sprite simply replaces what is below it, so blending can be left
    // out. The alpha is compared as the byte SDL will get. The mode is set at each call because it
    // stays on the shared texture.
    const bool copy = sprite.IsOpaque() && Colour::ToByte(colour.a) == 255;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawTexture(texture, quad, colour);
}

void Painter::DrawSliced(const Sprite& sprite, const Quad& quad, Vec2 quadSize, const Colour& colour,
                         float borderScale) {
    SDL_Texture* texture = TextureOf(sprite);
    if (!texture || quadSize.x <= 0.0f || quadSize.y <= 0.0f) {
        return;
    }
    const Sprite::Borders& border = sprite.Border();
    const Vec2 size = sprite.Size();
    // When the quad is smaller than both borders, they shrink together.
    const float fit =
        std::min({1.0f, quadSize.x / std::max((border.left + border.right) * borderScale, 1e-3f),
                  quadSize.y / std::max((border.bottom + border.top) * borderScale, 1e-3f)});
    // Left and right borders of 10 at borderScale 1 on a quad 10 wide give a fit of 10 / 20 = 0.5,
    // so each is drawn 5 wide and the middle column vanishes. The 1e-3 floor above avoids dividing
    // by zero for a sprite without borders.
    const float scale = borderScale * fit;
    const std::array<float, 4> us{0.0f, border.left * scale / quadSize.x,
                                  1.0f - border.right * scale / quadSize.x, 1.0f};
    const std::array<float, 4> vs{0.0f, border.bottom * scale / quadSize.y,
                                  1.0f - border.top * scale / quadSize.y, 1.0f};
    // The cuts in the texture ignore the scale, since shrinking changes where a border is drawn
    // and not which texels it shows: a left border of 16 in a sprite 64 wide cuts at 0.25. tv
    // falls from 1 because row 0 is the bottom row of the quad but the last of the texture.
    const std::array<float, 4> tu{0.0f, border.left / size.x, 1.0f - border.right / size.x, 1.0f};
    const std::array<float, 4> tv{1.0f, 1.0f - border.bottom / size.y, border.top / size.y, 0.0f};
    if (Upright(quad, static_cast<float>(_height))) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Vec2 low = Bilinear(quad, us[column], vs[row]);
                const Vec2 high = Bilinear(quad, us[column + 1], vs[row + 1]);
                // Whole pixels, so that neighbouring cells neither overlap nor gap.
                const Vec2 a{std::round(low.x), std::round(low.y)};
                const Vec2 b{std::round(high.x), std::round(high.y)};
                // Cells without width or height after rounding, such as those of a missing border,
                // are skipped.
                if (b.x > a.x && b.y > a.y) {
                    // tv falls as the row rises, so the entry at row + 1 is the cell's upper edge
                    // in the texture and serves as the rectangle's origin.
                    DrawTexture(
                        texture, Quad{a, Vec2{a.x, b.y}, b, Vec2{b.x, a.y}}, colour,
                        Rect(tu[column], tv[row + 1], tu[column + 1] - tu[column], tv[row] - tv[row + 1]));
                }
            }
        }
        return;
    }
    // A turned quad is drawn as one mesh of 16 shared corners, so neighbouring cells use the very
    // same edge points and need no rounding.
    std::vector<Vertex> vertices;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            vertices.push_back({Bilinear(quad, us[column], vs[row]), {tu[column], tv[row]}});
        }
    }
    std::vector<int> indices;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int at = row * 4 + column;
            // Four vertices make a row, so at + 4 lies straight above at. The first cell becomes
            // the triangles 0, 4, 5 and 0, 5, 1.
            indices.insert(indices.end(), {at, at + 4, at + 5, at, at + 5, at + 1});
        }
    }
    Submit(texture, vertices, indices, colour);
}

void Painter::DrawRadial(const Sprite& sprite, const Quad& quad, const Colour& colour, float fill) {
    SDL_Texture* texture = TextureOf(sprite);
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (!texture || fill <= 0.0f) {
        return;
    }
    // A fan from the centre; each step at most a few degrees, and points on
    // the edge of the square found by pushing the direction out to it.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * 64.0f)));
    std::vector<Vertex> vertices{{Bilinear(quad, 0.5f, 0.5f), {0.5f, 0.5f}}};
    for (int i = 0; i <= steps; ++i) {
        // The angle starts at the top and grows clockwise, because sine gives x and cosine y. A
        // fill of 0.25 makes 16 steps that end pointing right.
        const float angle = fill * 2.0f * std::numbers::pi_v<float> * i / steps;
        Vec2 direction{std::sin(angle), std::cos(angle)};
        // Dividing by the larger part puts the point on the square's edge: at 45 degrees (0.707,
        // 0.707) becomes (1, 1), which is u = v = 1, the top-right corner. The larger part of a
        // unit direction cannot be zero.
        direction = direction / std::max(std::abs(direction.x), std::abs(direction.y));
        const float u = 0.5f + direction.x / 2.0f;
        const float v = 0.5f + direction.y / 2.0f;
        vertices.push_back({Bilinear(quad, u, v), {u, 1.0f - v}});
    }
    std::vector<int> indices;
    for (int i = 1; i <= steps; ++i) {
        // Vertex 0 is the centre and the edge points are 1 to steps + 1, one more than the steps,
        // so i + 1 stays in range for the last triangle.
        indices.insert(indices.end(), {0, i, i + 1});
    }
    Submit(texture, vertices, indices, colour);
}

void Painter::PushClip(const Rect& screen) {
    Flush();
    // Each entry is already cut by the one below it, so the top of the stack alone is the clip in
    // force, and PopClip brings back the outer one without working it out again.
    _clips.push_back(_clips.empty() ? screen : Intersect(_clips.back(), screen));
    ApplyClip();
}

void Painter::PopClip() {
    Flush();
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    ApplyClip();
}

// Replaces the whole stack, so a PopClip after this leads to no clip and not to one pushed
// earlier.
void Painter::SetClip(const std::optional<Rect>& screen) {
    Flush();
    _clips.clear();
    if (screen) {
        _clips.push_back(*screen);
    }
    ApplyClip();
}

bool Painter::ClippedAway(const Rect& screen) const {
    return !_clips.empty() && !_clips.back().Overlaps(screen);
}

void Painter::ApplyClip() const {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& clip = _clips.back();
    // SDL measures from the top, so the clip's upper edge is flipped: y 20 and height 30 on an
    // output 100 high start at 100 - 20 - 30 = 50.
    const SDL_Rect sdl{static_cast<int>(std::floor(clip.x)),
                       static_cast<int>(std::floor(_height - clip.y - clip.height)),
                       static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
    SDL_RenderSetClipRect(_renderer, &sdl);
}

void Painter::Target(const LayerAtlas::Layer* layer) {
    SDL_SetRenderTarget(_renderer, layer ? layer->page : nullptr);
    if (layer) {
        const SDL_Rect slot{layer->slot.x, layer->slot.y, layer->slot.width, layer->slot.height};
        // Changing the target resets SDL's viewport, so the slot is set afterwards. With it,
        // drawing at (0, 0) lands in the slot's corner and not in that of the page.
        SDL_RenderSetViewport(_renderer, &slot);
    }
}

bool Painter::BeginLayer(std::uint64_t owner, int width, int height) {
    Flush();
    LayerAtlas::Layer* layer = _layers.Make(owner, width, height);
    // On failure the target, size and clips are still untouched. The caller must then not call
    // EndLayer, which would close an enclosing layer instead.
    if (!layer) {
        return false;
    }
    // The clips are moved out, so the list is cleared below before it is used for the layer. From
    // here on y flips use the layer's own height.
    _targets.push_back(SetAside{owner, _width, _height, std::move(_clips)});
    Target(layer);
    _width = width;
    _height = height;
    _clips.clear();
    ApplyClip();
    // Clearing the whole target would clear the other layers of the page.
    const SDL_Rect all{0, 0, width, height};
    // With blending on, transparent black would leave the old pixels of the slot as they are;
    // without it the zeros are written.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &all);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void Painter::EndLayer(std::uint64_t stamp) {
    if (_targets.empty()) {
        return;
    }
    SetAside outer = std::move(_targets.back());
    _targets.pop_back();
    if (LayerAtlas::Layer* layer = _layers.Find(outer.owner)) {
        // Read before Target switches away, because SDL reads from the current target. Rows are
        // packed without padding, hence a pitch of four bytes per pixel times the width.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(_width) * _height);
        // Read back by the slot's place in the page: SDL takes this rectangle
        // in the whole target, not in the viewport.
        const SDL_Rect slot{layer->slot.x, layer->slot.y, _width, _height};
        if (SDL_RenderReadPixels(_renderer, &slot, SDL_PIXELFORMAT_ARGB8888, pixels.data(), _width * 4) ==
            0) {
            _layers.Finish(*layer, pixels);
        }
        layer->stamp = stamp;
        layer->lastDrawn = _frame;
    }
    // The outer target comes back first, then its size and clips, since ApplyClip flips with
    // _height and acts on the current target.
    Target(_targets.empty() ? nullptr : _layers.Find(_targets.back().owner));
    _width = outer.width;
    _height = outer.height;
    _clips = std::move(outer.clips);
    ApplyClip();
}

// A layer drawn under another stamp counts as missing, which tells the caller to draw it again.
bool Painter::HasLayer(std::uint64_t owner, std::uint64_t stamp) const {
    const LayerAtlas::Layer* layer = _layers.Find(owner);
    return layer && layer->stamp == stamp;
}

std::optional<Painter::LayerSource> Painter::LayerPicture(std::uint64_t owner) const {
    const LayerAtlas::Layer* layer = _layers.Find(owner);
    return layer ? std::optional<LayerSource>(LayerSource{layer->page, layer->slot}) : std::nullopt;
}

void Painter::DrawLayer(std::uint64_t owner, const Quad& quad, float alpha) {
    // A layer placed pixel for pixel takes the part-wise path; one that is scaled, turned, off the
    // pixel grid or faded goes on below as a tinted texture.
    if (const auto placement = PlaceLayer(owner, quad, alpha)) {
        DrawLayerParts(owner, *placement, {placement->box});
        return;
    }
    LayerAtlas::Layer* layer = _layers.Find(owner);
    if (!layer) {
        return;
    }
    layer->lastDrawn = _frame;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Premultiplied pixels carry their alpha in the colour as well, so fading to 0.5 must halve
    // all four channels; otherwise halving alpha alone is enough.
    const Colour colour = layer->premultiplied ? Colour(alpha, alpha, alpha, alpha) : Colour(1, 1, 1, alpha);
    const float width = static_cast<float>(layer->pageWidth);
    const float height = static_cast<float>(layer->pageHeight);
    DrawTexture(layer->page, quad, colour,
                Rect(layer->slot.x / width, layer->slot.y / height, layer->slot.width / width,
                     layer->slot.height / height));
}

std::optional<Painter::LayerPlacement> Painter::PlaceLayer(std::uint64_t owner, const Quad& quad,
                                                           float alpha) const {
    const LayerAtlas::Layer* layer = _layers.Find(owner);
    if (!layer || layer->body.Empty() || Colour::ToByte(alpha) != 255) {
        return std::nullopt;
    }
    const auto rect = Upright(quad, static_cast<float>(_height));
    // Size and position must match the pixel grid, since the parts are copied texel to pixel
    // without scaling. The size has a small tolerance, the position none.
    if (!rect || std::abs(rect->w - layer->slot.width) > 1e-3f ||
        std::abs(rect->h - layer->slot.height) > 1e-3f || rect->x != std::floor(rect->x) ||
        rect->y != std::floor(rect->y)) {
        return std::nullopt;
    }
    const PixelBox box{static_cast<int>(rect->x), static_cast<int>(rect->y), layer->slot.width,
                       layer->slot.height};
    const PixelBox& body = layer->body;
    // The body is stored relative to the layer and is moved to the screen here: box x 100 and body
    // x 4 give 104.
    return LayerPlacement{box, {box.x + body.x, box.y + body.y, body.width, body.height}};
}

void Painter::CopyLayerPart(SDL_Texture* texture, const PixelBox& source, const PixelBox& place) {
    Flush();
    const SDL_Rect from{source.x, source.y, source.width, source.height};
    const SDL_FRect to{static_cast<float>(place.x), static_cast<float>(place.y),
                       static_cast<float>(place.width), static_cast<float>(place.height)};
    SDL_RenderCopyF(_renderer, texture, &from, &to);
}

void Painter::Batch(const LayerAtlas::Layer& layer, const PixelBox& source, const PixelBox& place) {
    // A geometry call takes a single texture, so parts of another page start a new batch. The page
    // is set after Flush because Flush resets it to null.
    if (_batchPage != layer.page) {
        Flush();
        _batchPage = layer.page;
    }
    const float width = static_cast<float>(layer.pageWidth);
    const float height = static_cast<float>(layer.pageHeight);
    const float u0 = source.x / width;
    const float v0 = source.y / height;
    const float u1 = (source.x + source.width) / width;
    const float v1 = (source.y + source.height) / height;
    const float x0 = static_cast<float>(place.x);
    const float y0 = static_cast<float>(place.y);
    const float x1 = static_cast<float>(place.x + place.width);
    const float y1 = static_cast<float>(place.y + place.height);
    // Indices count from the vertices already waiting: the second rectangle starts at 4 and adds
    // 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(_batchVertices.size());
    _batchVertices.insert(
        _batchVertices.end(),
        {{{x0, y0}, {u0, v0}}, {{x0, y1}, {u0, v1}}, {{x1, y1}, {u1, v1}}, {{x1, y0}, {u1, v0}}});
    _batchIndices.insert(_batchIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Painter::Flush() {
    if (_batchVertices.empty()) {
        _batchPage = nullptr;
        return;
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(_batchVertices.size());
    for (const Vertex& v : _batchVertices) {
        // Batched places are already y down, so they are not flipped as in Render, and white
        // leaves the page's colours unchanged.
        vertices.push_back(SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, SDL_Color{255, 255, 255, 255},
                                      SDL_FPoint{v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(_renderer, _batchPage, vertices.data(), static_cast<int>(vertices.size()),
                       _batchIndices.data(), static_cast<int>(_batchIndices.size()));
    _triangles += static_cast<int>(_batchIndices.size() / 3);
    _batchVertices.clear();
    _batchIndices.clear();
    _batchPage = nullptr;
}

void Painter::DrawLayerParts(std::uint64_t owner, const LayerPlacement& placement,
                             const std::vector<PixelBox>& parts) {
    LayerAtlas::Layer* layer = _layers.Find(owner);
    if (!layer) {
        return;
    }
    layer->lastDrawn = _frame;
    const PixelBox& box = placement.box;
    // Maps a screen box into the page: with the layer's box at x 100 and its slot at x 64, a part
    // at x 110 is read from x 74. Parts must lie inside placement.box, or texels outside the slot
    // would be read.
    auto source = [&](const PixelBox& part) {
        return PixelBox{layer->slot.x + part.x - box.x, layer->slot.y + part.y - box.y, part.width,
                        part.height};
    };
    const PixelBox& body = placement.body;
    for (const PixelBox& part : parts) {
        if (layer->premultiplied && !layer->bodyTexture) {
            Batch(*layer, source(part), part);
            continue;
        }
        if (!layer->bodyTexture) {
            CopyLayerPart(layer->page, source(part), part);
            continue;
        }
        // The opaque middle is copied; what lies above, below, left and
        // right of it in the part is blended.
        const PixelBox middle = part.Intersect(body);
        const int right = part.x + part.width;
        const int bottom = part.y + part.height;
        // The upper and lower strips take the part's full width and the side strips just the
        // middle's height, so no pixel is blended twice. A 20 by 20 part around a 10 by 10 middle
        // at (5, 5) gives two strips of 20 by 5 and two of 5 by 10. Without a middle the whole
        // part is blended.
        const std::array<PixelBox, 4> edges =
            middle.Empty()
                ? std::array<PixelBox, 4>{part, {}, {}, {}}
                : std::array<PixelBox, 4>{PixelBox{part.x, part.y, part.width, middle.y - part.y},
                                          PixelBox{part.x, middle.y + middle.height, part.width,
                                                   bottom - middle.y - middle.height},
                                          PixelBox{part.x, middle.y, middle.x - part.x, middle.height},
                                          PixelBox{middle.x + middle.width, middle.y,
                                                   right - middle.x - middle.width, middle.height}};
        for (const PixelBox& edge : edges) {
            if (!edge.Empty()) {
                CopyLayerPart(layer->page, source(edge), edge);
            }
        }
        if (!middle.Empty()) {
            // The body texture begins at the body's own corner, so its source is relative to the
            // body and not to the slot in the page.
            CopyLayerPart(layer->bodyTexture.get(),
                          {middle.x - body.x, middle.y - body.y, middle.width, middle.height}, middle);
        }
    }
    _triangles += 2;
}

void Painter::EndFrame() {
    // The batch holds a bare pointer to a page, so it is drawn before layers can be dropped.
    Flush();
    ++_frame;
    // The test keeps the difference above zero during the first frames. DrawLayer, DrawLayerParts
    // and EndLayer renew lastDrawn, so a layer in use stays recent.
    if (_frame > LayerLifetimeFrames) {
        _layers.DropDrawnBefore(_frame - LayerLifetimeFrames);
    }
}

bool Painter::SavePng(const std::filesystem::path& file) const {
    return FrameCapture::SavePng(_renderer, file);
}

Colour Painter::PixelAt(int x, int y) const {
    return FrameCapture::PixelAt(_renderer, x, y);
}

} // namespace kestal::fw
