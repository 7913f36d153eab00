#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

namespace fw {
class Image;
} // namespace fw

class ElementStackToken;

// The count badge of a stack of cards. A drag that starts on it takes the
// whole stack; a phone has no Shift key, so this is its only way to, and the
// badge's touch area is larger than the badge drawn. The pointer counts as on the
// badge for a moment after it slides off, so a drag begun as it leaves still
// takes the stack.
class ElementStackBadge : public fw::Component,
                          public fw::IPointerEnterHandler,
                          public fw::IPointerExitHandler {
public:
    static constexpr float HoverGraceSeconds = 0.05f;

    fw::Ref<ElementStackToken> token;
    fw::Ref<fw::Image> image;
    // The badge's tint while the pointer is on it.
    fw::Colour badgeHoverTint = fw::Colour::White();
    bool isHovering = false;

    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
};

} // namespace kestal
