#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/ui/PointerHandlers.h"

#include <string>

namespace kestal {

namespace fw {
class Selectable;
} // namespace fw

// The hover sound of a widget: played when the pointer enters the widget of
// the trigger's object while that widget takes input.
class SoundTrigger : public fw::Component, public fw::IPointerEnterHandler {
public:
    std::string hoverFXName = "TokenHover";

    void OnPointerEnter(fw::PointerEventData& event) override;

protected:
    // The widget the trigger sounds for, once found; null before.
    virtual const fw::Selectable* Widget() const = 0;
};

// A sound trigger for one kind of widget, found on the trigger's object when
// it starts.
template <typename WidgetType> class WidgetSoundTrigger : public SoundTrigger {
public:
    fw::Ref<WidgetType> button;

protected:
    const fw::Selectable* Widget() const override { return button.Get(); }

    // The widget's signal, listened to while the trigger lives.
    fw::Connection listener;
};

} // namespace kestal
