/*
 * Follows the pointer in each late update: when it leaves a link, that link's colour is put back
 * before another is saved and coloured. currentLink, _savedColour and _coloured describe the same
 * link and are cleared together.
 */
#include "viewkit/widgets/TextWithHyperlinks.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/ui/Text.h"

namespace kestal {

void TextWithHyperlinks::OnCreate() {
    _text = fw::Ref<fw::Text>(Get<fw::Text>());
}

int TextWithHyperlinks::LinkUnderPointer() const {
    fw::Text* text = _text.Get();
    if (!text) {
        return -1;
    }
    // The pointer arrives with y down; the toolkit's screen points have y up.
    const fw::Vec2 pointer{fw::Input::PointerX(),
                           static_cast<float>(fw::Display::ScreenHeight()) - fw::Input::PointerY()};
    // On a screen 1080 high, a pointer at y 200 becomes 880.
    return text->LinkAt(pointer);
}

void TextWithHyperlinks::RestoreCurrentLink() {
    if (currentLink < 0) {
        return;
    }
    fw::Text* text = _text.Get();
    // _coloured is needed because an empty _savedColour is a valid value to restore.
    if (text && _coloured) {
        text->SetLinkColour(currentLink, _savedColour);
    }
    _coloured = false;
    _savedColour.reset();
    currentLink = -1;
}

void TextWithHyperlinks::OnLateUpdate() {
    fw::Text* text = _text.Get();
    if (!text) {
        return;
    }
    const int underPointer = LinkUnderPointer();
    if (currentLink >= 0 && currentLink != underPointer) {
        RestoreCurrentLink();
    }
    if (underPointer >= 0 && underPointer != currentLink) {
        currentLink = underPointer;
        if (doesColorChangeOnHover) {
            // Read before the hover colour is set, which would otherwise be saved as the link's
            // own.
            _savedColour = text->LinkColour(underPointer);
            _coloured = true;
            text->SetLinkColour(underPointer, hoverColor);
        }
    }
}

// A text switched off while hovered must not come back coloured.
void TextWithHyperlinks::OnDisable() {
    RestoreCurrentLink();
}

} // namespace kestal
