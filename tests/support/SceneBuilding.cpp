/*
 * Builds small pieces of interface for scene tests. Panel and Label each create an object under
 * the parent, lay it out through Place and then add the component that draws it, while
 * OverlayCanvas makes the root they can hang from.
 */
#include "tests/support/SceneBuilding.h"

#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

namespace kestal::test {

fw::GameObject* OverlayCanvas(const std::string& name, fw::Vec2 reference) {
    fw::GameObject* canvas = fw::GameObject::Create(name);
    canvas->AddComponent<fw::UiRect>();
    canvas->AddComponent<fw::Canvas>();
    auto* scaler = canvas->AddComponent<fw::CanvasScaler>();
    scaler->referenceResolution = reference;
    // At 1 only the height counts: with the 1280 by 720 reference, a 2400 by 1080 screen scales by
    // 1080 / 720 = 1.5 and the canvas becomes 1600 units wide.
    scaler->matchWidthOrHeight = 1.0f;
    return canvas;
}

fw::UiRect* Place(fw::GameObject* object, fw::Vec2 anchorMin, fw::Vec2 anchorMax, fw::Vec2 position,
                  fw::Vec2 size) {
    auto* rect = object->Get<fw::UiRect>();
    // A rectangle already on the object is reused, so Place can be called again to move or resize
    // it.
    if (rect == nullptr) {
        rect = object->AddComponent<fw::UiRect>();
    }
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    // With both anchors at one point, as Panel and Label pass them, the delta is the whole size.
    rect->SetSizeDelta(size);
    return rect;
}

fw::GameObject* Panel(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size,
                      fw::Colour colour, int radius) {
    fw::GameObject* object = fw::GameObject::Create(name, parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* image = object->AddComponent<fw::Image>();
    image->SetColour(colour);
    // A radius of zero or less keeps the corners square.
    if (radius > 0) {
        image->SetRoundedRect(radius);
    }
    return object;
}

fw::Text* Label(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size,
                const std::string& text, const std::string& culture, float fontSize) {
    fw::GameObject* object = fw::GameObject::Create(name, parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* label = object->AddComponent<fw::Text>();
    label->SetText(text);
    label->SetFont(fw::FontAsset::ForCulture(culture));
    label->SetFontSize(fontSize);
    // Otherwise a label lying over a button could take the tap meant for the button.
    label->raycastTarget = false;
    return label;
}

} // namespace kestal::test
