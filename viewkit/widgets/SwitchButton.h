#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

namespace fw {
class Image;
}

// An icon that shows while the pointer is over its button, and never
// stays behind when the button is switched off.
class SwitchButton : public fw::Component, public fw::IPointerEnterHandler, public fw::IPointerExitHandler {
public:
    fw::Ref<fw::Image> icon;

    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
    void OnDisable() override;

private:
    void Show(bool shown);
};

} // namespace kestal
