/*
 * Fills one entry of the status bar: PopulateWithElement switches it on and picks its picture or
 * substitute text, while SetCount and SetFatiguedCount write the two numbers separately. A widget
 * reference that is unset is skipped.
 */
#include "situations/statusbar/StatusBarElementCount.h"

#include "content/model/Element.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "viewkit/ResourcesManager.h"

#include <string>

namespace kestal {

void StatusBarElementCount::PopulateWithElement(const std::string& elementId,
                                                std::shared_ptr<const kestal::Element> element) {
    Owner().SetActive(true);
    ElementId = elementId;
    Element = std::move(element);
    // Without an element the id itself serves as the icon name. From here on the member is read,
    // because the parameter has been moved from.
    const SpriteRef sprite =
        ResourcesManager::GetSpriteForAspectInStatusBar(Element ? Element->Icon() : ElementId);
    if (fw::Image* image = ElementImage.Get()) {
        image->SetSprite(sprite);
        image->Owner().SetActive(sprite != nullptr);
    }
    if (fw::Text* label = ElementLabel.Get()) {
        label->SetText(Element && !Element->Label.empty() ? Element->Label : ElementId);
        label->Owner().SetActive(sprite == nullptr);
    }
}

void StatusBarElementCount::SetCount(int count) {
    if (fw::Text* text = ElementCount.Get()) {
        text->SetText(std::to_string(count));
        // Both branches set the colour, so an entry that was red turns back once its count leaves
        // 0.
        text->SetColour(count == 0 ? NoneLeftColour : CountColour);
    }
}

void StatusBarElementCount::SetFatiguedCount(int count) {
    if (fw::Text* text = FatiguedElementCount.Get()) {
        text->SetText(count > 0 ? "(" + std::to_string(count) + ")" : "");
    }
}

} // namespace kestal
