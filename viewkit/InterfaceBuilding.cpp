/*
 * Creates interface objects as children of a given parent and returns the component the caller
 * goes on to adjust. Panel, Picture and Caption each start from Box and add their component to the
 * object it made, while Fill ties its rectangle to the parent's edges instead.
 */
#include "viewkit/InterfaceBuilding.h"

#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

namespace kestal {

fw::UiRect* InterfaceBuilding::Box(const std::string& name, fw::GameObject& parent, fw::Vec2 centre,
                                   fw::Vec2 size) {
    // No anchors are set here, so placing on the parent's centre rests on the ones a new rectangle
    // starts with.
    auto* rect = fw::GameObject::Create(name, &parent)->AddComponent<fw::UiRect>();
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    return rect;
}

fw::UiRect* InterfaceBuilding::Fill(const std::string& name, fw::GameObject& parent, float margin) {
    auto* rect = fw::GameObject::Create(name, &parent)->AddComponent<fw::UiRect>();
    // Anchors in opposite corners make the rectangle follow the parent's size. The offsets are
    // measured from those corners, so the upper one is negative: a margin of 10 in a parent of 200
    // x 100 leaves 180 x 80.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({margin, margin});
    rect->SetOffsetMax({-margin, -margin});
    return rect;
}

fw::Image* InterfaceBuilding::Panel(const std::string& name, fw::GameObject& parent, fw::Vec2 centre,
                                    fw::Vec2 size, fw::Colour colour, int radius) {
    // Owner leads from the rectangle back to its object, so that the image shares the object and
    // with it the rectangle.
    auto* image = Box(name, parent, centre, size)->Owner().AddComponent<fw::Image>();
    image->SetColour(colour);
    // A radius of 0 or less leaves the corners square.
    if (radius > 0) {
        image->SetRoundedRect(radius);
    }
    return image;
}

fw::Image* InterfaceBuilding::Picture(const std::string& name, fw::GameObject& parent, fw::Vec2 centre,
                                      fw::Vec2 size, std::shared_ptr<const fw::Sprite> sprite) {
    auto* image = Box(name, parent, centre, size)->Owner().AddComponent<fw::Image>();
    // An image without a sprite still fills its box with its colour, as Panel relies on, so a
    // missing picture is made transparent. The test has to come before the next line moves the
    // sprite away.
    image->SetColour(sprite ? fw::Colour::White() : fw::Colour{0, 0, 0, 0});
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    return image;
}

fw::Text* InterfaceBuilding::Caption(const std::string& name, fw::GameObject& parent, fw::Vec2 centre,
                                     fw::Vec2 size, const std::string& text, const std::string& culture,
                                     float fontSize, fw::Colour colour, fw::HorizontalAlign align) {
    auto* caption = Box(name, parent, centre, size)->Owner().AddComponent<fw::Text>();
    // The lambda captures by reference, so it may only run during this call.
    caption->EditSettings([&](fw::TextSettings& settings) {
        settings.font = fw::FontAsset::ForCulture(culture);
        settings.fontSize = fontSize;
        settings.horizontal = align;
        settings.vertical = fw::VerticalAlign::Middle;
    });
    caption->SetText(text);
    caption->SetColour(colour);
    // A caption lying over a button would otherwise take the pointer hits meant for the button.
    caption->raycastTarget = false;
    return caption;
}

} // namespace kestal
