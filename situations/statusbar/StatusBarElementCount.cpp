#include "situations/statusbar/StatusBarElementCount.h"

#include "content/model/Element.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "viewkit/ResourcesManager.h"

#include <string>

namespace kestal {

void StatusBarElementCount::PopulateWithElement(std::shared_ptr<const kestal::Element> element) {
    Owner().SetActive(true);
    Element = std::move(element);
    if (fw::Image* image = ElementImage.Get(); image && Element) {
        image->SetSprite(ResourcesManager::GetSpriteForAspectInStatusBar(Element->Icon()));
    }
}

void StatusBarElementCount::SetCount(int count) {
    if (fw::Text* text = ElementCount.Get()) {
        text->SetText(std::to_string(count));
        text->SetColour(count == 0 ? NoneLeftColour : CountColour);
    }
}

void StatusBarElementCount::SetFatiguedCount(int count) {
    if (fw::Text* text = FatiguedElementCount.Get()) {
        text->SetText(count > 0 ? "(" + std::to_string(count) + ")" : "");
    }
}

} // namespace kestal
