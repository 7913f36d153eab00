/*
 * Pointer enter and exit switch both side icons and interactable together; the flag changes even
 * when an icon is missing.
 */
#include "viewkit/widgets/SwitchSlider.h"

#include "framework/ui/Image.h"

namespace kestal {

void SwitchSlider::Show(bool shown) {
    for (const fw::Ref<fw::Image>* side : {&L_icon, &R_icon}) {
        if (fw::Image* image = side->Get()) {
            image->SetEnabled(shown);
        }
    }
    interactable = shown;
}

void SwitchSlider::OnPointerEnter(fw::PointerEventData&) {
    Show(true);
}

void SwitchSlider::OnPointerExit(fw::PointerEventData&) {
    Show(false);
}

} // namespace kestal
