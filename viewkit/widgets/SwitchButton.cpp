/*
 * Pointer enter, pointer exit and disabling all switch the icon through Show, which does nothing
 * without one.
 */
#include "viewkit/widgets/SwitchButton.h"

#include "framework/ui/Image.h"

namespace kestal {

void SwitchButton::Show(bool shown) {
    if (fw::Image* image = icon.Get()) {
        image->SetEnabled(shown);
    }
}

void SwitchButton::OnPointerEnter(fw::PointerEventData&) {
    Show(true);
}

void SwitchButton::OnPointerExit(fw::PointerEventData&) {
    Show(false);
}

// Does not rely on an exit event arriving.
void SwitchButton::OnDisable() {
    Show(false);
}

} // namespace kestal
