#pragma once

#include "framework/gfx/Sprite.h"
#include "framework/ui/Graphic.h"

#include <memory>

namespace kestal::fw {

// A sprite in a rectangle: stretched, sliced (borders kept) or filled as a
// pie. With no sprite it is a plain rectangle of its colour. Rounded
// rectangles and circles are procedural sprites (Sprite::RoundedRect ...).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    std::shared_ptr<const Sprite> sprite;
    // Shown instead of the sprite while set (frames over the own picture).
    std::shared_ptr<const Sprite> overrideSprite;
    Type type = Type::Simple;
    // For a filled image: the part shown, clockwise from the top.
    float fillAmount = 1.0f;
    // Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;
    // Sliced borders are this many canvas units per sprite pixel.
    float borderScale = 1.0f;

    const std::shared_ptr<const Sprite>& ActiveSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // A rounded rectangle of the given corner radius, sliced.
    void SetRoundedRect(int radius);

    void Draw(const DrawContext& context) override;

private:
    Rect DrawnRect(const Rect& rect) const;
};

} // namespace kestal::fw
