/*
 * Builds dialog pieces as game objects with their components, leaving the caller to combine them.
 * ModalCanvas makes the root, and Panel, Label and Button make centred children of whatever parent
 * they are given. They share Centred for placement, and Button builds its caption through Label,
 * so all texts take their font from UseCultureFont. ButtonLabel later finds that caption by its
 * child name.
 */
#include "platform/ui/DialogParts.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

namespace kestal::DialogParts {

namespace {

constexpr fw::Vec2 ReferenceScreen{1280, 720};
constexpr fw::Colour Backdrop{0, 0, 0, 0.6f};
constexpr int PanelRadius = 18;
constexpr int ButtonRadius = 12;
constexpr float ButtonFontSize = 28;

// Both anchors sit at the parent's middle, so position is an offset from there and size is the
// full size, not a margin.
fw::UiRect* Centred(fw::GameObject* object, fw::Vec2 position, fw::Vec2 size) {
    auto* rect = object->AddComponent<fw::UiRect>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

} // namespace

fw::GameObject* ModalCanvas(const std::string& name, int sortOrder) {
    fw::GameObject* root = fw::GameObject::Create(name);
    root->AddComponent<fw::UiRect>();
    root->AddComponent<fw::Canvas>()->sortOrder = sortOrder;
    auto* scaler = root->AddComponent<fw::CanvasScaler>();
    scaler->referenceResolution = ReferenceScreen;
    scaler->matchWidthOrHeight = 1.0f;

    fw::GameObject* backdrop = fw::GameObject::Create("Backdrop", root);
    auto* rect = backdrop->AddComponent<fw::UiRect>();
    // Anchors in opposite corners with no size difference stretch the backdrop over the whole
    // root.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    backdrop->AddComponent<fw::Image>()->SetColour(Backdrop);
    return root;
}

fw::GameObject* Panel(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size) {
    fw::GameObject* panel = fw::GameObject::Create(name, parent);
    Centred(panel, position, size);
    auto* image = panel->AddComponent<fw::Image>();
    image->SetColour(PanelColour);
    image->SetRoundedRect(PanelRadius);
    return panel;
}

// The culture is read at the moment of the call, so texts that already exist keep their old font
// until this is called for them again.
void UseCultureFont(fw::Text& text) {
    text.SetFont(fw::FontAsset::ForCulture(LanguageTable::TargetCulture()));
}

fw::Text* Label(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size,
                float fontSize, bool bold) {
    fw::GameObject* object = fw::GameObject::Create(name, parent);
    Centred(object, position, size);
    auto* text = object->AddComponent<fw::Text>();
    UseCultureFont(*text);
    text->SetFontSize(fontSize);
    text->SetBold(bold);
    text->SetAlignment(fw::HorizontalAlign::Center, fw::VerticalAlign::Middle);
    text->SetColour(TextColour);
    // A caption that took touches would keep them from the button beneath it.
    text->raycastTarget = false;
    return text;
}

fw::Button* Button(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size) {
    fw::GameObject* object = fw::GameObject::Create(name, parent);
    Centred(object, position, size);
    auto* image = object->AddComponent<fw::Image>();
    image->SetColour(ButtonColour);
    image->SetRoundedRect(ButtonRadius);
    auto* button = object->AddComponent<fw::Button>();
    button->targetGraphic = image;
    // The caption is 16 units narrower and 8 lower than the button: 200 x 76 leaves 184 x 68. The
    // name "Text" is what ButtonLabel searches for, so both must change together.
    fw::Text* label = Label("Text", object, {0, 0}, size - fw::Vec2{16, 8}, ButtonFontSize);
    // Longer captions may shrink from 28 down to 16 to fit that space.
    label->EditSettings([](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = 16;
        settings.maxSize = ButtonFontSize;
    });
    return button;
}

// Returns null when the button has no child of that name, so callers must check for buttons built
// elsewhere.
fw::Text* ButtonLabel(const fw::Button& button) {
    fw::GameObject* label = button.Owner().FindChild("Text");
    return label ? label->Get<fw::Text>() : nullptr;
}

} // namespace kestal::DialogParts
