#pragma once

#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/ui/Selectable.h"

namespace kestal::fw {

class UiRect;

// A value in [min, max] set by pressing or dragging along the slider's
// rectangle, left to right. The fill rectangle spans from the left edge to
// the value and the handle sits on it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Signal<float> onValueChanged;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    bool wholeNumbers = false;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    float Value() const { return _value; }
    // Clamps (and rounds for whole numbers); notifies only if it changed.
    void SetValue(float value) { Set(value, true); }
    // Moves the slider without telling the listeners, for code that sets
    // a stored value back on it.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;

    void OnEnable() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& event);
    void Show();

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
};

} // namespace kestal::fw
