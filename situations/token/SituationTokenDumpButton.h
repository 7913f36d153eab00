#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

namespace fw {
class Image;
} // namespace fw

// The collect button on a transient verb's token, shown once its situation
// is complete. It only knows whether the pointer is on it: the token's own
// tap then collects the results instead of opening the window. A finger
// is on it from the moment it touches down there until it lifts, so a tap
// on it collects as a click does.
class SituationTokenDumpButton : public fw::Component,
                                 public fw::IPointerEnterHandler,
                                 public fw::IPointerExitHandler {
public:
    fw::Ref<fw::Image> buttonImg;
    fw::Ref<fw::Image> iconImage;
    fw::Colour buttonColorDefault = fw::Colour::White();
    fw::Colour buttonColorHover = fw::Colour::White();
    bool isHovering = false;

    // Shown or hidden, in its resting look.
    void Show(bool show);
    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    void SetLook(bool hovered);
};

} // namespace kestal
