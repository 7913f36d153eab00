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

    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // Shown instead of the sprite while set (frames over the own picture).
    const std::shared_ptr<const Sprite>& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite);
    Type GetType() const { return _type; }
    void SetType(Type type);
    // For a filled image: the part shown, clockwise from the top.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Keeps the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Sliced borders are this many canvas units per sprite pixel.
    float BorderScale() const { return _borderScale; }
    void SetBorderScale(float scale);

    const std::shared_ptr<const Sprite>& ActiveSprite() const {
        return _overrideSprite ? _overrideSprite : _sprite;
    }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // A rounded rectangle of the given corner radius, sliced.
    void SetRoundedRect(int radius);

    void Draw(const DrawContext& context) override;

private:
    Rect DrawnRect(const Rect& rect) const;
    // Draws the image as a mesh the effects on its object rewrote; false,
    // drawing nothing, when it has none switched on.
    bool DrawWithEffects(const DrawContext& context, const Rect& local);
    template <typename T> void Assign(T& field, T value);

    std::shared_ptr<const Sprite> _sprite;
    std::shared_ptr<const Sprite> _overrideSprite;
    Type _type = Type::Simple;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
    float _borderScale = 1.0f;
};

} // namespace kestal::fw
