/*
 * Tints a slot icon under the pointer and keeps the hover flag that RecipeSlot::TapHit reads on a
 * tap.
 */
#include "situations/slots/RecipeSlotIcon.h"

#include "framework/ui/Image.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/UIStyle.h"

namespace kestal {

namespace {

void Tint(fw::Image* image, const fw::Colour& colour) {
    if (image != nullptr) {
        image->SetColour(colour);
    }
}

} // namespace

void RecipeSlotIcon::OnPointerEnter(fw::PointerEventData&) {
    isHovering = true;
    // A drag holds back only the tint; the flag is set regardless.
    if (!DraggableToken::itemBeingDragged) {
        Tint(image.Get(), UIStyle::hoverWhite);
    }
}

void RecipeSlotIcon::OnPointerExit(fw::PointerEventData&) {
    isHovering = false;
    Tint(image.Get(), UIStyle::slotDefault);
}

} // namespace kestal
