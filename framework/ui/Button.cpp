/*
 * Passes a click on to onClick only for the left button or a touch.
 */
#include "framework/ui/Button.h"

#include "framework/ui/PointerEventData.h"

namespace kestal::fw {

void Button::OnPointerClick(PointerEventData& event) {
    if (event.IsLeftOrTouch() && IsActiveAndEnabled() && IsInteractable()) {
        onClick.Emit();
    }
}

} // namespace kestal::fw
