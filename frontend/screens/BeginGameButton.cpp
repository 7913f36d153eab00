/*
 * Passes reads and writes of the button's label through a reference; when it is empty, reads give
 * "" and writes do nothing.
 */
#include "frontend/screens/BeginGameButton.h"

#include "framework/ui/Text.h"

namespace kestal {

std::string BeginGameButton::Text() const {
    const fw::Text* text = textObject.Get();
    return text ? text->GetText() : "";
}

void BeginGameButton::SetText(std::string text) {
    if (fw::Text* label = textObject.Get()) {
        label->SetText(std::move(text));
    }
}

} // namespace kestal
