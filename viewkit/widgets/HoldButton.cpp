/*
 * Lets the base button handle each press and release first, then tells the listeners.
 */
#include "viewkit/widgets/HoldButton.h"

namespace kestal {

void HoldButton::OnPointerDown(fw::PointerEventData& event) {
    fw::Button::OnPointerDown(event);
    onDown.Emit();
}

void HoldButton::OnPointerUp(fw::PointerEventData& event) {
    fw::Button::OnPointerUp(event);
    onUp.Emit();
}

} // namespace kestal
