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
Vec2 Bilinear(const Quad& q, float u, float v) {
    const Vec2 bottom = Vec2::Lerp(q[0], q[3], u);
    const Vec2 top = Vec2::Lerp(q[1], q[2], u);
    return Vec2::Lerp(bottom, top, v);
}

SDL_Color ToSdl(const Colour& c) {
    return SDL_Color{Colour::ToByte(c.r), Colour::ToByte(c.g), Colour::ToByte(c.b), Colour::ToByte(c.a)};
}

// An unturned rectangle on screen, as SDL's rectangle (y down), which
// every renderer draws pixel-exact.
std::optional<SDL_FRect> Upright(const Quad& q, float outputHeight) {
    const bool upright = std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[2].x - q[3].x) < 1e-3f &&
                         std::abs(q[0].y - q[3].y) < 1e-3f && std::abs(q[1].y - q[2].y) < 1e-3f &&
                         q[3].x > q[0].x && q[1].y > q[0].y;
    if (!upright) {
        return std::nullopt;
    }
    return SDL_FRect{q[0].x, outputHeight - q[1].y, q[3].x - q[0].x, q[1].y - q[0].y};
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
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        auto channel = [&](int shift) {
            const Uint32 value = (pixel >> shift) & 0xFF;
            return std::min<Uint32>(255, (value * 255 + alpha / 2) / alpha) << shift;
        };
        pixel = (alpha << 24) | channel(16) | channel(8) | channel(0);
    }
}

// The opaque box grown from the middle pixel: its row's opaque run, then
// up and down while that run stays opaque. Empty when the middle is not.
std::array<int, 4> OpaqueBody(const std::vector<Uint32>& pixels, int width, int height) {
    auto opaque = [&](int x, int y) {
        return (pixels[static_cast<std::size_t>(y) * width + x] >> 24) == 255;
    };
    const int middleX = width / 2;
    const int middleY = height / 2;
    if (width == 0 || height == 0 || !opaque(middleX, middleY)) {
        return {0, 0, 0, 0};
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
    return {left, top, right - left + 1, bottom - top + 1};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 max{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
    return Rect::MinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
}

} // namespace

Painter::Painter(SDL_Renderer* renderer) : _renderer(renderer), _text(renderer) {
    RefreshSize();
}

void Painter::RefreshSize() {
    if (_renderer) {
        SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    }
}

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
    const Vec2 shift{std::round(quad[0].x) - quad[0].x, std::round(quad[0].y) - quad[0].y};
    for (Vec2& corner : quad) {
        corner += shift;
    }
    return quad;
}

void Painter::Clear(const Colour& colour) {
    _triangles = 0;
    _clips.clear();
    ApplyClip();
    const SDL_Color c = ToSdl(colour);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void Painter::Submit(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices, const Colour& colour) {
    if (colour.a <= 0.0f) {
        return;
    }
    const SDL_Color c = ToSdl(colour);
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    const float height = static_cast<float>(_height);
    for (const Vertex& v : vertices) {
        out.push_back(
            SDL_Vertex{SDL_FPoint{v.position.x, height - v.position.y}, c, SDL_FPoint{v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(_renderer, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
    _triangles += static_cast<int>(indices.size() / 3);
}

void Painter::FillQuad(const Quad& quad, const Colour& colour) {
    if (auto rect = Upright(quad, static_cast<float>(_height)); rect && colour.a > 0.0f) {
        const SDL_Color c = ToSdl(colour);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &*rect);
        _triangles += 2;
        return;
    }
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    Submit(nullptr, {{quad[0], {}}, {quad[1], {}}, {quad[2], {}}, {quad[3], {}}}, indices, colour);
}

void Painter::DrawTexture(SDL_Texture* texture, const Quad& quad, const Colour& colour, const Rect& uv) {
    if (!texture) {
        return;
    }
    if (auto rect = Upright(quad, static_cast<float>(_height)); rect && colour.a > 0.0f) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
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
    Submit(texture, {{quad[0], {u0, v1}}, {quad[1], {u0, v0}}, {quad[2], {u1, v0}}, {quad[3], {u1, v1}}},
           indices, colour);
}

void Painter::DrawSprite(const Sprite& sprite, const Quad& quad, const Colour& colour) {
    SDL_Texture* texture = TextureOf(sprite);
    if (!texture) {
        return;
    }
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
    const Sprite::Borders& b = sprite.Border();
    const Vec2 size = sprite.Size();
    // When the quad is smaller than both borders, they shrink together.
    const float fit = std::min({1.0f, quadSize.x / std::max((b.left + b.right) * borderScale, 1e-3f),
                                quadSize.y / std::max((b.bottom + b.top) * borderScale, 1e-3f)});
    const float scale = borderScale * fit;
    const std::array<float, 4> us{0.0f, b.left * scale / quadSize.x, 1.0f - b.right * scale / quadSize.x,
                                  1.0f};
    const std::array<float, 4> vs{0.0f, b.bottom * scale / quadSize.y, 1.0f - b.top * scale / quadSize.y,
                                  1.0f};
    const std::array<float, 4> tu{0.0f, b.left / size.x, 1.0f - b.right / size.x, 1.0f};
    const std::array<float, 4> tv{1.0f, 1.0f - b.bottom / size.y, b.top / size.y, 0.0f};
    if (Upright(quad, static_cast<float>(_height))) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Vec2 low = Bilinear(quad, us[column], vs[row]);
                const Vec2 high = Bilinear(quad, us[column + 1], vs[row + 1]);
                // Whole pixels, so that neighbouring cells neither overlap nor gap.
                const Vec2 a{std::round(low.x), std::round(low.y)};
                const Vec2 b{std::round(high.x), std::round(high.y)};
                if (b.x > a.x && b.y > a.y) {
                    DrawTexture(
                        texture, Quad{a, Vec2{a.x, b.y}, b, Vec2{b.x, a.y}}, colour,
                        Rect(tu[column], tv[row + 1], tu[column + 1] - tu[column], tv[row] - tv[row + 1]));
                }
            }
        }
        return;
    }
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
        const float angle = fill * 2.0f * std::numbers::pi_v<float> * i / steps;
        Vec2 direction{std::sin(angle), std::cos(angle)};
        direction = direction / std::max(std::abs(direction.x), std::abs(direction.y));
        const float u = 0.5f + direction.x / 2.0f;
        const float v = 0.5f + direction.y / 2.0f;
        vertices.push_back({Bilinear(quad, u, v), {u, 1.0f - v}});
    }
    std::vector<int> indices;
    for (int i = 1; i <= steps; ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    Submit(texture, vertices, indices, colour);
}

void Painter::PushClip(const Rect& screen) {
    _clips.push_back(_clips.empty() ? screen : Intersect(_clips.back(), screen));
    ApplyClip();
}

void Painter::PopClip() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    ApplyClip();
}

void Painter::SetClip(const std::optional<Rect>& screen) {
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
    const SDL_Rect sdl{static_cast<int>(std::floor(clip.x)),
                       static_cast<int>(std::floor(_height - clip.y - clip.height)),
                       static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
    SDL_RenderSetClipRect(_renderer, &sdl);
}

Painter::Layer* Painter::MakeLayer(std::uint64_t owner, int width, int height) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    const bool fits = width > 0 && height > 0 &&
                      (info.max_texture_width == 0 || width <= info.max_texture_width) &&
                      (info.max_texture_height == 0 || height <= info.max_texture_height);
    if (!fits || !SDL_RenderTargetSupported(_renderer)) {
        return nullptr;
    }
    Layer& layer = _layers[owner];
    if (layer.texture && layer.width == width && layer.height == height) {
        return &layer;
    }
    layer = Layer{};
    layer.texture = NativeTextures::Target(_renderer, width, height);
    if (!layer.texture) {
        _layers.erase(owner);
        return nullptr;
    }
    layer.width = width;
    layer.height = height;
    layer.premultiplied = SDL_SetTextureBlendMode(layer.texture.get(), PremultipliedBlend()) == 0;
    if (!layer.premultiplied) {
        SDL_SetTextureBlendMode(layer.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return &layer;
}

bool Painter::BeginLayer(std::uint64_t owner, int width, int height) {
    Layer* layer = MakeLayer(owner, width, height);
    if (!layer || SDL_SetRenderTarget(_renderer, layer->texture.get()) != 0) {
        return false;
    }
    _targets.push_back(Target{owner, _width, _height, std::move(_clips)});
    _width = width;
    _height = height;
    _clips.clear();
    ApplyClip();
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    return true;
}

void Painter::FinishLayer(Layer& layer) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(layer.width) * layer.height);
    const int pitch = layer.width * 4;
    layer.body.reset();
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) != 0) {
        return;
    }
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(layer.texture.get(), &format, nullptr, nullptr, nullptr);
    if (!layer.premultiplied) {
        Unpremultiply(pixels);
    }
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_ConvertPixels(layer.width, layer.height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch, format,
                          pixels.data(), pitch);
    }
    if (!layer.premultiplied) {
        SDL_UpdateTexture(layer.texture.get(), nullptr, pixels.data(), pitch);
    }
    // Opaque pixels are the same multiplied by their alpha or not.
    const auto [x, y, width, height] = OpaqueBody(pixels, layer.width, layer.height);
    if (width == 0) {
        return;
    }
    layer.body = NativeTextures::Static(_renderer, width, height);
    if (!layer.body) {
        return;
    }
    SDL_SetTextureBlendMode(layer.body.get(), SDL_BLENDMODE_NONE);
    layer.bodyX = x;
    layer.bodyY = y;
    layer.bodyWidth = width;
    layer.bodyHeight = height;
    SDL_UpdateTexture(layer.body.get(), nullptr, &pixels[static_cast<std::size_t>(y) * layer.width + x],
                      pitch);
}

void Painter::EndLayer(std::uint64_t stamp) {
    if (_targets.empty()) {
        return;
    }
    Target target = std::move(_targets.back());
    _targets.pop_back();
    if (auto found = _layers.find(target.owner); found != _layers.end()) {
        FinishLayer(found->second);
        found->second.stamp = stamp;
        found->second.lastDrawn = _frame;
    }
    SDL_Texture* outer = nullptr;
    if (!_targets.empty()) {
        if (auto found = _layers.find(_targets.back().owner); found != _layers.end()) {
            outer = found->second.texture.get();
        }
    }
    SDL_SetRenderTarget(_renderer, outer);
    _width = target.width;
    _height = target.height;
    _clips = std::move(target.clips);
    ApplyClip();
}

bool Painter::HasLayer(std::uint64_t owner, std::uint64_t stamp) const {
    const auto found = _layers.find(owner);
    return found != _layers.end() && found->second.stamp == stamp;
}

SDL_Texture* Painter::LayerTexture(std::uint64_t owner) const {
    const auto found = _layers.find(owner);
    return found == _layers.end() ? nullptr : found->second.texture.get();
}

void Painter::DrawLayer(std::uint64_t owner, const Quad& quad, float alpha) {
    if (const auto placement = PlaceLayer(owner, quad, alpha)) {
        DrawLayerParts(owner, *placement, {placement->box});
        return;
    }
    const auto found = _layers.find(owner);
    if (found == _layers.end()) {
        return;
    }
    Layer& layer = found->second;
    layer.lastDrawn = _frame;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const Colour colour = layer.premultiplied ? Colour(alpha, alpha, alpha, alpha) : Colour(1, 1, 1, alpha);
    DrawTexture(layer.texture.get(), quad, colour);
}

std::optional<Painter::LayerPlacement> Painter::PlaceLayer(std::uint64_t owner, const Quad& quad,
                                                           float alpha) const {
    const auto found = _layers.find(owner);
    if (found == _layers.end() || !found->second.body || Colour::ToByte(alpha) != 255) {
        return std::nullopt;
    }
    const Layer& layer = found->second;
    const auto rect = Upright(quad, static_cast<float>(_height));
    if (!rect || std::abs(rect->w - layer.width) > 1e-3f || std::abs(rect->h - layer.height) > 1e-3f ||
        rect->x != std::floor(rect->x) || rect->y != std::floor(rect->y)) {
        return std::nullopt;
    }
    const PixelBox box{static_cast<int>(rect->x), static_cast<int>(rect->y), layer.width, layer.height};
    return LayerPlacement{box, {box.x + layer.bodyX, box.y + layer.bodyY, layer.bodyWidth, layer.bodyHeight}};
}

void Painter::CopyLayerPart(SDL_Texture* texture, const PixelBox& source, const PixelBox& place) {
    const SDL_Rect from{source.x, source.y, source.width, source.height};
    const SDL_FRect to{static_cast<float>(place.x), static_cast<float>(place.y),
                       static_cast<float>(place.width), static_cast<float>(place.height)};
    SDL_RenderCopyF(_renderer, texture, &from, &to);
}

void Painter::DrawLayerParts(std::uint64_t owner, const LayerPlacement& placement,
                             const std::vector<PixelBox>& parts) {
    const auto found = _layers.find(owner);
    if (found == _layers.end()) {
        return;
    }
    Layer& layer = found->second;
    layer.lastDrawn = _frame;
    const PixelBox& box = placement.box;
    const PixelBox& body = placement.body;
    for (const PixelBox& part : parts) {
        // The opaque middle is copied; what lies above, below, left and
        // right of it in the part is blended.
        const PixelBox middle = part.Intersect(body);
        const int right = part.x + part.width;
        const int bottom = part.y + part.height;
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
                CopyLayerPart(layer.texture.get(), {edge.x - box.x, edge.y - box.y, edge.width, edge.height},
                              edge);
            }
        }
        if (!middle.Empty()) {
            CopyLayerPart(layer.body.get(),
                          {middle.x - body.x, middle.y - body.y, middle.width, middle.height}, middle);
        }
    }
    _triangles += 2;
}

void Painter::EndFrame() {
    ++_frame;
    std::erase_if(
        _layers, [this](const auto& entry) { return _frame - entry.second.lastDrawn > LayerLifetimeFrames; });
}

bool Painter::SavePng(const std::filesystem::path& file) const {
    return FrameCapture::SavePng(_renderer, file);
}

Colour Painter::PixelAt(int x, int y) const {
    return FrameCapture::PixelAt(_renderer, x, y);
}

} // namespace kestal::fw
