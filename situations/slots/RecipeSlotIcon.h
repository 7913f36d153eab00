#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

namespace fw {
class Image;
} // namespace fw

// One of a slot's small icons (greedy, consumes). It lights up under the
// pointer while no card is dragged, and remembers that it is hovered, so a
// tap on the slot knows which icon it hit.
class RecipeSlotIcon : public fw::Component, public fw::IPointerEnterHandler, public fw::IPointerExitHandler {
public:
    fw::Ref<fw::Image> image;
    bool isHovering = false;

    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
};

} // namespace kestal
