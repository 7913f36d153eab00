#include "framework/ui/Image.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

namespace kestal::fw {

template <typename T> void Image::Assign(T& field, T value) {
    if (field != value) {
        field = std::move(value);
        Changed();
    }
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    Assign(_sprite, std::move(sprite));
}

void Image::SetOverrideSprite(std::shared_ptr<const Sprite> sprite) {
    Assign(_overrideSprite, std::move(sprite));
}

void Image::SetType(Type type) {
    Assign(_type, type);
}

void Image::SetFillAmount(float amount) {
    Assign(_fillAmount, amount);
}

void Image::SetPreserveAspect(bool preserve) {
    Assign(_preserveAspect, preserve);
}

void Image::SetBorderScale(float scale) {
    Assign(_borderScale, scale);
}

void Image::SetNativeSize() {
    const auto& shown = ActiveSprite();
    UiRect* rect = Rectangle();
    if (shown && rect) {
        rect->SetSizeDelta(shown->Size());
    }
}

void Image::SetRoundedRect(int radius) {
    SetSprite(Sprite::RoundedRect(radius));
    SetType(Type::Sliced);
}

Rect Image::DrawnRect(const Rect& rect) const {
    const auto& shown = ActiveSprite();
    if (!_preserveAspect || !shown || shown->Height() == 0 || rect.height <= 0.0f) {
        return rect;
    }
    const float aspect = static_cast<float>(shown->Width()) / static_cast<float>(shown->Height());
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        return Rect(rect.x + (rect.width - width) / 2, rect.y, width, rect.height);
    }
    const float height = rect.width / aspect;
    return Rect(rect.x, rect.y + (rect.height - height) / 2, rect.width, height);
}

void Image::Draw(const DrawContext& context) {
    const UiRect* rect = Rectangle();
    if (!rect) {
        return;
    }
    const Colour colour = EffectiveColour(context.groupAlpha);
    if (colour.a <= 0.0f) {
        return;
    }
    const Rect local = DrawnRect(rect->GetRect());
    const Quad quad = context.ToScreen(local);
    const auto& shown = ActiveSprite();
    Painter& painter = context.painter;
    if (!shown) {
        painter.FillQuad(quad, colour);
    } else if (_type == Type::Filled) {
        painter.DrawRadial(*shown, quad, colour, _fillAmount);
    } else if (_type == Type::Sliced && shown->HasBorder()) {
        const float unitsToPixels = context.PixelsPerUnit(local);
        painter.DrawSliced(*shown, quad, local.Size() * unitsToPixels, colour, _borderScale * unitsToPixels);
    } else {
        painter.DrawSprite(*shown, quad, colour);
    }
}

} // namespace kestal::fw
