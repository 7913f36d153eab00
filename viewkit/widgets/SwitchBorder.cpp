/*
 * Starts with the border image off, then lets pointer enter and exit alone switch it; with no
 * image set, the handlers do nothing.
 */
#include "viewkit/widgets/SwitchBorder.h"

#include "framework/ui/Image.h"

namespace kestal {

void SwitchBorder::OnStart() {
    if (fw::Image* image = border.Get()) {
        image->SetEnabled(false);
    }
}

void SwitchBorder::OnPointerEnter(fw::PointerEventData&) {
    if (fw::Image* image = border.Get()) {
        image->SetEnabled(true);
    }
}

void SwitchBorder::OnPointerExit(fw::PointerEventData&) {
    if (fw::Image* image = border.Get()) {
        image->SetEnabled(false);
    }
}

} // namespace kestal
