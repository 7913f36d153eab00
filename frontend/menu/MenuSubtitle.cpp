/*
 * Passes a string id, not finished text, to the label beside each of the two texts, skipping any
 * text or label that is absent.
 */
#include "frontend/menu/MenuSubtitle.h"

#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "frontend/ScreenLabel.h"

namespace kestal {

void MenuSubtitle::SetText(const std::string& key) {
    for (const fw::Ref<fw::Text>& text : {SubtitleText, SubtitleTextShadow})
        if (fw::Text* shown = text.Get())
            if (auto* label = shown->Get<ScreenLabel>())
                label->SetLocLabel(key);
}

} // namespace kestal
