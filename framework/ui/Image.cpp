/*
 * Draws a sprite, or a plain rectangle, in one of two ways. When the object has enabled mesh
 * effects and the image is not filled, it builds a mesh in local units, lets the effects rewrite
 * it and then takes it to the screen. Otherwise the painter gets a screen quad and the call that
 * suits the image type. The setters go through Assign, so composed groups hear only of real
 * changes.
 */
#include "framework/ui/Image.h"

#include "framework/GameObject.h"
#include "framework/ui/MeshEffect.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <array>

namespace kestal::fw {

namespace {

// A quad of the rectangle in the graphic's own space, the whole texture on it.
Mesh QuadMesh(const Rect& local, const Colour& colour) {
    // Texture v runs against local y: the low edge of the rectangle has v = 1, the high edge v =
    // 0. The indices make two triangles that share the diagonal from corner 0 to corner 2.
    return {{{{local.x, local.y}, {0, 1}, colour},
             {{local.x, local.y + local.height}, {0, 0}, colour},
             {{local.x + local.width, local.y + local.height}, {1, 0}, colour},
             {{local.x + local.width, local.y}, {1, 1}, colour}},
            {0, 1, 2, 0, 2, 3}};
}

// The nine cells of a sliced sprite: borders of their pixel size times the
// border scale (shrinking together when the rectangle is smaller than
// both), the middle stretched.
Mesh SlicedMesh(const Rect& local, const Sprite& sprite, float borderScale, const Colour& colour) {
    const Sprite::Borders& border = sprite.Border();
    const Vec2 size = sprite.Size();
    // One factor for both axes, so corners keep their shape. Borders of 20 and 20 at scale 1 in a
    // width of 30 give 0.75: each becomes 15 and the middle column has no width. The small floor
    // avoids dividing by zero when there are no borders.
    const float fit =
        std::min({1.0f, local.width / std::max((border.left + border.right) * borderScale, 1e-3f),
                  local.height / std::max((border.bottom + border.top) * borderScale, 1e-3f)});
    const float scale = borderScale * fit;
    const std::array<float, 4> xs{local.x, local.x + border.left * scale,
                                  local.x + local.width - border.right * scale, local.x + local.width};
    const std::array<float, 4> ys{local.y, local.y + border.bottom * scale,
                                  local.y + local.height - border.top * scale, local.y + local.height};
    // Texture cuts use the unscaled borders, since they mark places in the sprite: a border of 16
    // in a width of 64 cuts at 0.25 and 0.75, however large the image is drawn.
    const std::array<float, 4> us{0.0f, border.left / size.x, 1.0f - border.right / size.x, 1.0f};
    const std::array<float, 4> vs{1.0f, 1.0f - border.bottom / size.y, border.top / size.y, 0.0f};
    Mesh mesh;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            mesh.vertices.push_back({{xs[column], ys[row]}, {us[column], vs[row]}, colour});
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Vertices lie in rows of four, so adding 4 gives the one in the next row. The middle
            // cell has low 5 and high 9, which makes triangles 5, 9, 10 and 5, 10, 6.
            const int low = row * 4 + column;
            const int high = low + 4;
            mesh.indices.insert(mesh.indices.end(), {low, high, high + 1, low, high + 1, low + 1});
        }
    }
    return mesh;
}

} // namespace

template <typename T> void Image::Assign(T& field, T value) {
    // Setting an equal value does nothing, so callers may set every frame without having composed
    // groups redone. Sprites are compared by pointer, not by their pixels.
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
    // Takes the override sprite's size while one is set.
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

// Fits the sprite's proportions into the rectangle and centres it. A square sprite in 200 by 100
// becomes 100 by 100, moved 50 to the right. Only the drawing shrinks: Graphic::HitTest still
// accepts the whole rectangle.
Rect Image::DrawnRect(const Rect& rect) const {
    const auto& shown = ActiveSprite();
    // These checks also keep the two divisions below from having a zero divisor.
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
    // Filled images skip the effects, as the mesh builders know only the plain quad and the sliced
    // grid.
    if (_type != Type::Filled && DrawWithEffects(context, local)) {
        return;
    }
    const Quad quad = context.ToScreen(local);
    const auto& shown = ActiveSprite();
    Painter& painter = context.painter;
    if (!shown) {
        painter.FillQuad(quad, colour);
    } else if (_type == Type::Filled) {
        painter.DrawRadial(*shown, quad, colour, _fillAmount);
    } else if (_type == Type::Sliced && shown->HasBorder()) {
        // The painter is given size and borders in pixels, so both are scaled alike: 100 by 40
        // units at 2 pixels per unit become 200 by 80, with the border scale doubled.
        const float unitsToPixels = context.PixelsPerUnit(local);
        painter.DrawSliced(*shown, quad, local.Size() * unitsToPixels, colour, _borderScale * unitsToPixels);
    } else {
        painter.DrawSprite(*shown, quad, colour);
    }
}

bool Image::DrawWithEffects(const DrawContext& context, const Rect& local) {
    std::vector<MeshEffect*> effects;
    for (const auto& component : Owner().Components()) {
        if (auto* effect = dynamic_cast<MeshEffect*>(component.get());
            effect && effect->IsActiveAndEnabled()) {
            effects.push_back(effect);
        }
    }
    if (effects.empty()) {
        return false;
    }
    // The effects see the graphic's own colour; a fading group fades what
    // they made.
    const Colour own = EffectiveColour(1.0f);
    const auto& shown = ActiveSprite();
    Mesh mesh = shown && _type == Type::Sliced && shown->HasBorder()
                    ? SlicedMesh(local, *shown, _borderScale, own)
                    : QuadMesh(local, own);
    // Effects run in component order, each on the mesh the one before it left, so reordering the
    // components can change the picture.
    for (MeshEffect* effect : effects) {
        effect->ModifyMesh(mesh);
    }
    // Done after the effects, so they work in the object's own units and vertices they add are
    // converted and faded too.
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position = context.ToScreen(vertex.position);
        vertex.colour.a *= context.groupAlpha;
    }
    // The sprite pointer is null for an image without a sprite.
    context.painter.DrawMesh(shown.get(), mesh);
    return true;
}

} // namespace kestal::fw
