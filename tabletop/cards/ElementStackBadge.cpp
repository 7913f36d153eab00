/*
 * Tracks whether the pointer is on the badge, with a short grace time after it leaves, and tints
 * the disc.
 */
#include "tabletop/cards/ElementStackBadge.h"

#include "engine/SoundEffects.h"
#include "framework/ui/Image.h"
#include "tabletop/cards/ElementStackToken.h"

namespace kestal {
namespace {

constexpr const char* HoverEndTimer = "HoverEnd";

} // namespace

void ElementStackBadge::OnPointerEnter(fw::PointerEventData&) {
    // Coming back within the grace time must stop the old timer, or it would clear isHovering
    // under the pointer.
    Cancel(HoverEndTimer);
    isHovering = true;
    SoundEffects::Play("TokenHover");
    const ElementStackToken* card = token.Get();
    if (image && card && !card->Defunct() && !DraggableToken::itemBeingDragged)
        image->SetTint(badgeHoverTint);
}

void ElementStackBadge::OnPointerExit(fw::PointerEventData&) {
    if (image)
        image->SetTint(fw::Colour::White());
    Schedule(HoverEndTimer, HoverGraceSeconds, [this] { isHovering = false; });
}

} // namespace kestal
