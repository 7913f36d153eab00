/*
 * Recolours the button as the pointer enters and leaves, and keeps the hover flag that decides
 * what a tap on the token does.
 */
#include "situations/token/SituationTokenDumpButton.h"

#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "viewkit/UIStyle.h"

namespace kestal {

void SituationTokenDumpButton::Show(bool show) {
    Owner().SetActive(show);
    SetLook(false);
}

void SituationTokenDumpButton::OnPointerEnter(fw::PointerEventData&) {
    SetLook(true);
    isHovering = true;
}

void SituationTokenDumpButton::OnPointerExit(fw::PointerEventData&) {
    SetLook(false);
    isHovering = false;
}

void SituationTokenDumpButton::OnDisable() {
    // Hiding the button may bring no exit event, and a flag left true would turn a later tap into
    // a collect.
    isHovering = false;
}

void SituationTokenDumpButton::SetLook(bool hovered) {
    if (buttonImg)
        buttonImg->SetColour(hovered ? buttonColorHover : buttonColorDefault);
    if (iconImage)
        iconImage->SetColour(hovered ? UIStyle::lightBlue : UIStyle::hoverWhite);
}

} // namespace kestal
