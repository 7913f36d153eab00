#pragma once

#include "framework/Signal.h"
#include "framework/ui/Button.h"

namespace kestal {

// A button that also says when it is pressed and let go, for arrows that
// act for as long as they are held.
class HoldButton : public fw::Button {
public:
    fw::Signal<> onDown;
    fw::Signal<> onUp;

    void OnPointerDown(fw::PointerEventData& event) override;
    void OnPointerUp(fw::PointerEventData& event) override;
};

} // namespace kestal
