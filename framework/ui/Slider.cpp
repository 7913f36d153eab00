#include "framework/ui/Slider.h"

#include "framework/GameObject.h"
#include "framework/MathUtilities.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = std::max(min, max);
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.IsLeftOrTouch() && IsInteractable()) {
        SetFromPointer(event);
    }
}

void Slider::OnDrag(PointerEventData& event) {
    if (event.IsLeftOrTouch() && IsInteractable()) {
        SetFromPointer(event);
    }
}

// Dragging starts at once, so a slider inside a scroll view moves itself
// rather than the view.
void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::SetFromPointer(const PointerEventData& event) {
    const UiRect* rect = Get<UiRect>();
    if (!rect) {
        return;
    }
    const auto local = rect->ScreenToLocal(event.position);
    if (!local) {
        return;
    }
    const Rect area = rect->GetRect();
    const float t = area.width > 0 ? std::clamp((local->x - area.x) / area.width, 0.0f, 1.0f) : 0.0f;
    SetValue(_min + (_max - _min) * t);
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, _min, _max);
    // A value halfway between two steps goes to the even one, so a stored
    // 2.5 reads back as the same step on every platform.
    if (wholeNumbers) {
        value = static_cast<float>(RoundHalfToEven(value));
    }
    if (value == _value) {
        Show();
        return;
    }
    _value = value;
    Show();
    if (notify) {
        onValueChanged.Emit(_value);
    }
}

void Slider::Show() {
    const float t = NormalizedValue();
    if (UiRect* fill = fillRect.Get()) {
        fill->SetAnchors({0, 0}, {t, 1});
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    }
    if (UiRect* handle = handleRect.Get()) {
        handle->SetAnchors({t, 0}, {t, 1});
        handle->SetAnchoredPosition({0, 0});
    }
}

} // namespace kestal::fw
