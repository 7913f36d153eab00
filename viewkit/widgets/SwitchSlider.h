#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

namespace fw {
class Image;
class Slider;
} // namespace fw

// A slider whose side icons (less, more) show while the pointer is over
// it; `interactable` says whether it is.
class SwitchSlider : public fw::Component, public fw::IPointerEnterHandler, public fw::IPointerExitHandler {
public:
    fw::Ref<fw::Slider> slider;
    fw::Ref<fw::Image> L_icon;
    fw::Ref<fw::Image> R_icon;
    bool interactable = false;

    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;

private:
    void Show(bool shown);
};

} // namespace kestal
