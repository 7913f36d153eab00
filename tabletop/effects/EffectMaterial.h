#pragma once

#include "framework/anim/Curve.h"
#include "framework/gfx/Colour.h"
#include "framework/ui/Graphic.h"

#include <memory>
#include <vector>

namespace kestal {

namespace fw {
class Sprite;
} // namespace fw

// The look of a colour-driven card effect: layers of soft shapes over (and
// around) the card that move, grow and fade as the effect goes on. Its
// colour is not a colour but the effect's settings, channel by channel, as
// the effect's phases tint it:
//   red    how far the effect has gone, 0 to 1 (each layer's curves read it)
//   green  how strongly it shows (every layer's opacity is multiplied by it)
//   blue   kept for the template, unused
//   alpha  opacity, as for any graphic
// The tint and the canvas groups above fade it as any graphic.
class EffectMaterial : public fw::Graphic {
public:
    // One shape of the look. Its curves take the progress (red) and give
    // the shape's centre and size as fractions of the material's rectangle
    // (a card), its opacity and its turn in degrees. By default it covers
    // the rectangle, fully opaque, unturned, cut at the rectangle's edges.
    struct Layer {
        // A null sprite is a plain rectangle.
        Layer(std::shared_ptr<const fw::Sprite> sprite, fw::Colour colour);

        Layer& At(fw::Curve x, fw::Curve y);
        Layer& Sized(fw::Curve width, fw::Curve height);
        Layer& Shown(fw::Curve opacity);
        Layer& Turning(fw::Curve degrees);
        // Not cut at the rectangle's edges: it reaches past the card.
        Layer& Uncut();
        // A sliced sprite (a rounded card shape) keeping its corners at
        // this many units per sprite pixel.
        Layer& Sliced(float units);

        std::shared_ptr<const fw::Sprite> sprite;
        fw::Colour colour;
        fw::Curve centreX{{0.0f, 0.5f}};
        fw::Curve centreY{{0.0f, 0.5f}};
        fw::Curve width{{0.0f, 1.0f}};
        fw::Curve height{{0.0f, 1.0f}};
        fw::Curve alpha{{0.0f, 1.0f}};
        fw::Curve turn{{0.0f, 0.0f}};
        // A turned layer is never cut.
        bool clipped = true;
        // 0 stretches the sprite.
        float borderScale = 0.0f;
    };

    std::vector<Layer> layers;

    EffectMaterial() { raycastTarget = false; }

    float Progress() const { return GetColour().r; }
    float Strength() const { return GetColour().g; }

    void Draw(const fw::DrawContext& context) override;
    // The card's rectangle and whatever reaches past it now.
    fw::Rect DrawnBounds() override;

private:
    // Where a layer lies now, in the material's own space.
    fw::Rect Shape(const Layer& layer, const fw::Rect& bounds) const;
    void DrawLayer(const fw::DrawContext& context, const Layer& layer, const fw::Rect& bounds, float opacity);
};

} // namespace kestal
