/*
 * Draws a stack of shapes whose place, size, opacity and turn are read from curves at the current
 * progress. Draw works out the opacity common to the stack, then hands each layer to DrawLayer,
 * which places it with Shape and paints it turned, sliced or cut to the rectangle. DrawnBounds
 * uses the same Shape, so the area reported follows the same curves as the drawing. Nothing is
 * stored between frames: the graphic's colour alone decides how far the look has gone.
 */
#include "tabletop/effects/EffectMaterial.h"

#include "framework/gfx/Sprite.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// The part of a rectangle inside another; empty (zero size) when apart.
fw::Rect Intersection(const fw::Rect& first, const fw::Rect& second) {
    // For example, 10 by 10 at (0, 0) and 8 by 6 at (6, -2) share 4 by 4 at (6, 0). Rectangles
    // that only touch along an edge count as apart.
    const fw::Vec2 min{std::max(first.x, second.x), std::max(first.y, second.y)};
    const fw::Vec2 max{std::min(first.x + first.width, second.x + second.width),
                       std::min(first.y + first.height, second.y + second.height)};
    return max.x > min.x && max.y > min.y ? fw::Rect::MinMax(min, max) : fw::Rect();
}

// A rectangle turned about its centre, put on screen corner by corner.
fw::Quad TurnedQuad(const fw::DrawContext& context, const fw::Rect& shape, float degrees) {
    // Corners are turned in the material's own units and only then put on screen. At 90 degrees c
    // is 0 and s is 1, so the offset (w, h) becomes (-h, w).
    const float c = std::cos(degrees * DegreesToRadians);
    const float s = std::sin(degrees * DegreesToRadians);
    const fw::Vec2 centre = shape.Center();
    auto corner = [&](float x, float y) {
        return context.ToScreen(fw::Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c});
    };
    const float w = shape.width / 2;
    const float h = shape.height / 2;
    return {corner(-w, -h), corner(-w, h), corner(w, h), corner(w, -h)};
}

} // namespace

EffectMaterial::Layer::Layer(std::shared_ptr<const fw::Sprite> sprite_, fw::Colour colour_)
    : sprite(std::move(sprite_)), colour(colour_) {}

// Like the other setters, returns the layer itself so that calls can be chained. A reference to an
// element of layers does not survive the vector growing.
EffectMaterial::Layer& EffectMaterial::Layer::At(fw::Curve x, fw::Curve y) {
    centreX = std::move(x);
    centreY = std::move(y);
    return *this;
}

EffectMaterial::Layer& EffectMaterial::Layer::Sized(fw::Curve width_, fw::Curve height_) {
    width = std::move(width_);
    height = std::move(height_);
    return *this;
}

EffectMaterial::Layer& EffectMaterial::Layer::Shown(fw::Curve opacity) {
    alpha = std::move(opacity);
    return *this;
}

EffectMaterial::Layer& EffectMaterial::Layer::Turning(fw::Curve degrees) {
    turn = std::move(degrees);
    return *this;
}

EffectMaterial::Layer& EffectMaterial::Layer::Uncut() {
    clipped = false;
    return *this;
}

EffectMaterial::Layer& EffectMaterial::Layer::Sliced(float units) {
    borderScale = units;
    return *this;
}

void EffectMaterial::Draw(const fw::DrawContext& context) {
    const fw::UiRect* rect = Rectangle();
    if (rect == nullptr) {
        return;
    }
    const fw::Colour settings = GetColour();
    // With strength 0.5, alpha 1, tint alpha 0.8 and group alpha 1, the layers share an opacity of
    // 0.4.
    const float opacity = std::clamp(settings.g, 0.0f, 1.0f) * settings.a * Tint().a * context.groupAlpha;
    if (opacity <= 0.0f) {
        return;
    }
    const fw::Rect bounds = rect->GetRect();
    // Vector order is drawing order, so later layers lie over earlier ones.
    for (const Layer& layer : layers) {
        DrawLayer(context, layer, bounds, opacity);
    }
}

fw::Rect EffectMaterial::Shape(const Layer& layer, const fw::Rect& bounds) const {
    const float progress = Progress();
    const float width = bounds.width * layer.width.Evaluate(progress);
    const float height = bounds.height * layer.height.Evaluate(progress);
    const fw::Vec2 centre{bounds.x + bounds.width * layer.centreX.Evaluate(progress),
                          bounds.y + bounds.height * layer.centreY.Evaluate(progress)};
    // Curves give the centre, while a rectangle starts at its corner. In bounds of 100 by 150 at
    // the origin, a centred layer with width 0.5 and height 1 becomes 50 by 150 at (25, 0).
    return fw::Rect(centre.x - width / 2, centre.y - height / 2, width, height);
}

fw::Rect EffectMaterial::DrawnBounds() {
    const fw::Rect own = Graphic::DrawnBounds();
    // Starting from the graphic's own bounds means layers can only widen the result. Opacity is
    // not looked at, so a faded layer still counts.
    fw::Vec2 min = own.Min();
    fw::Vec2 max = own.Max();
    for (const Layer& layer : layers) {
        const bool turned = layer.turn.Evaluate(Progress()) != 0.0f;
        if (layer.clipped && !turned) {
            continue;
        }
        const fw::Rect shape = Shape(layer, own);
        // Turned any way, a shape stays within the circle through its corners.
        const float reach = shape.Size().Magnitude() / 2;
        // A turned shape of 60 by 80 has a diagonal of 100, so it reaches 50 each way from its
        // centre.
        const fw::Vec2 half = turned ? fw::Vec2{reach, reach} : shape.Size() / 2;
        min = {std::min(min.x, shape.Center().x - half.x), std::min(min.y, shape.Center().y - half.y)};
        max = {std::max(max.x, shape.Center().x + half.x), std::max(max.y, shape.Center().y + half.y)};
    }
    return fw::Rect::MinMax(min, max);
}

void EffectMaterial::DrawLayer(const fw::DrawContext& context, const Layer& layer, const fw::Rect& bounds,
                               float opacity) {
    const float progress = Progress();
    fw::Colour colour = layer.colour * Tint();
    // Replaces the alpha from the product above, because opacity already holds the tint's alpha
    // and it would count twice.
    colour.a = layer.colour.a * std::clamp(layer.alpha.Evaluate(progress), 0.0f, 1.0f) * opacity;
    const fw::Rect shape = Shape(layer, bounds);
    // Curves may bring a size to zero or below; leaving here also keeps the divisions by the
    // shape's size further down from dividing by zero.
    if (colour.a <= 0.0f || shape.width <= 0.0f || shape.height <= 0.0f) {
        return;
    }
    fw::Painter& painter = context.painter;
    const fw::Sprite& sprite = layer.sprite ? *layer.sprite : *fw::Sprite::White();
    const float turn = layer.turn.Evaluate(progress);
    // Tested first, so a turned layer is neither sliced nor cut, whatever its other settings.
    if (turn != 0.0f) {
        painter.DrawSprite(sprite, TurnedQuad(context, shape, turn), colour);
        return;
    }
    if (layer.borderScale > 0.0f && sprite.HasBorder()) {
        // Sizes go to the painter in pixels: at 2 pixels per unit, a shape of 100 by 150 becomes
        // 200 by 300, and a border scale of 0.5 becomes 1.
        const float pixels = context.PixelsPerUnit(shape);
        painter.DrawSliced(sprite, context.ToScreen(shape), shape.Size() * pixels, colour,
                           layer.borderScale * pixels);
        return;
    }
    // The texture is cut in step with the shape. A shape 200 wide from x = -50 in bounds from 0 to
    // 100 shows u from 0.25 over 0.5. One 100 high from y = 0, shown from 20 to 50, starts at v =
    // (100 - 20 - 30) / 100 = 0.5 and spans 0.3.
    const fw::Rect shown = layer.clipped ? Intersection(shape, bounds) : shape;
    if (shown.width <= 0.0f || shown.height <= 0.0f) {
        return;
    }
    // The sprite's share that is shown; its v runs down from the top.
    const fw::Rect uv((shown.x - shape.x) / shape.width,
                      (shape.y + shape.height - shown.y - shown.height) / shape.height,
                      shown.width / shape.width, shown.height / shape.height);
    painter.DrawTexture(painter.TextureOf(sprite), context.ToScreen(shown), colour, uv);
}

} // namespace kestal
