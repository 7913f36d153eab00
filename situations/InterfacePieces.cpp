/*
 * Builds the plain pieces the interface templates are put together from. A Placement says where a
 * piece goes, Place writes it to the object's rectangle, and the other builders add an image, a
 * text or a button on top of that. Each returns a plain pointer to something that lives in the
 * parent's hierarchy.
 */
#include "situations/InterfacePieces.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

namespace kestal {

Placement Placement::Centred(fw::Vec2 position, fw::Vec2 size) {
    return {.position = position, .size = size};
}

// The anchors stretch with the parent, so the size is the difference from the parent's and the
// position moves the centre. With left 60 and the rest 0, size.x is -60 and position.x is 30: the
// left edge moves in by 60 and the right edge stays.
Placement Placement::Filling(float left, float top, float right, float bottom) {
    return {.anchorMin = {0, 0},
            .anchorMax = {1, 1},
            .position = {(left - right) / 2, (bottom - top) / 2},
            .size = {-left - right, -top - bottom}};
}

// The size must be given as zero, or the default 100 by 100 would be added to the span.
Placement Placement::Spanning(fw::Vec2 anchorMin, fw::Vec2 anchorMax) {
    return {
        .anchorMin = anchorMin, .anchorMax = anchorMax, .pivot = {0.5f, 0.5f}, .position = {}, .size = {}};
}

// An anchor of {1, 0.5} lays the middle of the piece's right edge on that of the parent's.
Placement Placement::At(fw::Vec2 anchor, fw::Vec2 position, fw::Vec2 size) {
    return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .position = position, .size = size};
}

std::shared_ptr<const fw::FontAsset> CultureFont(LanguageManager::eFontStyle style) {
    const std::string& culture = LanguageTable::TargetCulture();
    const LanguageManager* languages = LanguageManager::Instance();
    std::shared_ptr<const fw::FontAsset> font = languages ? languages->GetFont(style, culture) : nullptr;
    // A manager without a font for the style ends up here too.
    return font ? font : fw::FontAsset::ForCulture(culture);
}

fw::UiRect* Place(fw::GameObject& object, const Placement& placement) {
    auto* rect = object.Get<fw::UiRect>();
    // A second placement reuses the rectangle and overwrites all its values, as the rows of aspect
    // frames need.
    if (rect == nullptr) {
        rect = object.AddComponent<fw::UiRect>();
    }
    rect->SetAnchors(placement.anchorMin, placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetAnchoredPosition(placement.position);
    rect->SetSizeDelta(placement.size);
    return rect;
}

fw::GameObject* Piece(const std::string& name, fw::GameObject& parent, const Placement& placement) {
    fw::GameObject* object = fw::GameObject::Create(name, &parent);
    Place(*object, placement);
    return object;
}

fw::Image* Picture(const std::string& name, fw::GameObject& parent, const Placement& placement,
                   fw::Colour colour, int radius, bool catchesPointer) {
    auto* image = Piece(name, parent, placement)->AddComponent<fw::Image>();
    image->SetColour(colour);
    if (radius > 0) {
        image->SetRoundedRect(radius);
    }
    image->raycastTarget = catchesPointer;
    return image;
}

fw::Text* Caption(const std::string& name, fw::GameObject& parent, const Placement& placement,
                  const CaptionStyle& style) {
    auto* text = Piece(name, parent, placement)->AddComponent<fw::Text>();
    text->SetColour(style.colour);
    text->raycastTarget = false;
    text->EditSettings([&](fw::TextSettings& settings) {
        settings.fontSize = style.fontSize;
        settings.horizontal = style.horizontal;
        settings.vertical = style.vertical;
        settings.bold = style.bold;
        settings.wrap = style.wrap;
        // A minimum of 0 turns shrinking off; with fontSize 24 and minFontSize 12 the text is
        // fitted between 12 and 24.
        settings.autoSize = style.minFontSize > 0;
        settings.minSize = style.minFontSize;
        settings.maxSize = style.fontSize;
    });
    return text;
}

fw::Button* TapZone(const std::string& name, fw::GameObject& parent, const Placement& placement) {
    fw::Image* area = Picture(name, parent, placement, fw::Colour::Clear(), 0, true);
    auto* button = area->Owner().AddComponent<fw::Button>();
    button->targetGraphic = area;
    return button;
}

fw::Button* LabelledButton(const std::string& name, fw::GameObject& parent, const Placement& placement,
                           fw::Colour colour, int radius, const CaptionStyle& style) {
    fw::Image* plate = Picture(name, parent, placement, colour, radius, true);
    auto* button = plate->Owner().AddComponent<fw::Button>();
    button->targetGraphic = plate;
    // ButtonLabel finds the caption by this name, so the two must change together.
    fw::Text* label = Caption("Label", plate->Owner(), Placement::Filling(8, 4, 8, 4), style);
    label->SetFont(CultureFont(LanguageManager::eFontStyle::Button));
    return button;
}

fw::Text* ButtonLabel(const fw::Button& button) {
    fw::GameObject* label = button.Owner().FindChild("Label");
    return label != nullptr ? label->Get<fw::Text>() : nullptr;
}

fw::Button* GlyphButton(const std::string& name, const std::string& glyph, fw::GameObject& parent,
                        const Placement& placement, float fontSize, fw::Colour colour) {
    fw::Button* button = TapZone(name, parent, placement);
    fw::Text* label = Caption("Glyph", button->Owner(), Placement::Filling(),
                              {.fontSize = fontSize,
                               .colour = colour,
                               .horizontal = fw::HorizontalAlign::Center,
                               .bold = true,
                               .wrap = false});
    label->SetText(glyph);
    // TapZone made the clear area the target, where a tint would not show. With the glyph as
    // target the button's state is visible, while the area still takes the pointer that the glyph
    // lets through.
    button->targetGraphic = label;
    return button;
}

} // namespace kestal
