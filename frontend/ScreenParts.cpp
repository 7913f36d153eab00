/*
 * Builds the pieces of a screen as objects with their components attached, and returns them for
 * the caller to adjust. Labels and buttons start from DialogParts and gain a ScreenLabel, which
 * keeps their text in step with the language. Canvas makes the root the other parts can be placed
 * under.
 */
#include "frontend/ScreenParts.h"

#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "frontend/ScreenLabel.h"
#include "platform/ui/DialogParts.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/widgets/MinimumTouchSize.h"

namespace kestal::ScreenParts {

fw::GameObject* Canvas(const std::string& name, int sortOrder) {
    fw::GameObject* root = fw::GameObject::Create(name);
    root->AddComponent<fw::UiRect>();
    root->AddComponent<fw::Canvas>()->sortOrder = sortOrder;
    auto* scaler = root->AddComponent<fw::CanvasScaler>();
    scaler->referenceResolution = SafeSquare;
    // Expand keeps the whole square visible: a 1600 x 900 screen is scaled by 900 / 720 = 1.25,
    // which makes the canvas 1280 x 720 units.
    scaler->screenMatchMode = fw::CanvasScaler::ScreenMatchMode::Expand;
    return root;
}

fw::Image* Cover(const std::string& name, fw::GameObject& parent, fw::Colour colour) {
    auto* image = InterfaceBuilding::Fill(name, parent)->Owner().AddComponent<fw::Image>();
    image->SetColour(colour);
    return image;
}

fw::Text* Label(const std::string& name, fw::GameObject& parent, fw::Vec2 position, fw::Vec2 size,
                const std::string& locLabel, float fontSize) {
    fw::Text* text = DialogParts::Label(name, &parent, position, size, fontSize);
    text->EditSettings([fontSize](fw::TextSettings& settings) {
        settings.autoSize = true;
        // The minimum must not exceed the maximum: size 40 may shrink to 16, while size 12 stays
        // at 12.
        settings.minSize = std::min(fontSize, 16.0f);
        settings.maxSize = fontSize;
    });
    text->Owner().AddComponent<ScreenLabel>()->SetLocLabel(locLabel);
    return text;
}

fw::Button* Button(const std::string& name, fw::GameObject& parent, fw::Vec2 position, fw::Vec2 size,
                   const std::string& locLabel) {
    fw::Button* button = DialogParts::Button(name, &parent, position, size);
    button->Owner().AddComponent<MinimumTouchSize>();
    // A button without a label is still returned, and locLabel is then unused.
    if (fw::Text* label = ButtonLabel(*button))
        label->Owner().AddComponent<ScreenLabel>()->SetLocLabel(locLabel);
    return button;
}

fw::Text* ButtonLabel(const fw::Button& button) {
    return DialogParts::ButtonLabel(button);
}

} // namespace kestal::ScreenParts
