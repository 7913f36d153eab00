#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

namespace fw {
class Image;
}

// A border that shows only while the pointer is over its element.
class SwitchBorder : public fw::Component, public fw::IPointerEnterHandler, public fw::IPointerExitHandler {
public:
    fw::Ref<fw::Image> border;

    void OnStart() override;
    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
};

} // namespace kestal
