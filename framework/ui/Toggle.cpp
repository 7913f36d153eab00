/*
 * Holds an on/off state and keeps a check mark and an optional group in step with it. Clicks and
 * both setters go through Set, which stores the state, tells the group, updates the mark and, if
 * asked, emits the signal. The group switches the others off inside that call, so their signals
 * come before this toggle's own.
 */
#include "framework/ui/Toggle.h"

#include "framework/GameObject.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/ToggleGroup.h"

namespace kestal::fw {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->Unregister(*this);
    }
    _group = Ref<ToggleGroup>(group);
    if (group) {
        group->Register(*this);
        // Joining while on counts as switching on, so the other members go off.
        if (_isOn) {
            group->NotifyOn(*this);
        }
    }
}

ToggleGroup* Toggle::Group() const {
    return _group.Get();
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (!event.IsLeftOrTouch() || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    const ToggleGroup* group = _group.Get();
    if (_isOn && group && !group->allowSwitchOff) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) {
        group->Unregister(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    // Stops repeated values from reaching the group or the listeners.
    if (on == _isOn) {
        return;
    }
    _isOn = on;
    if (ToggleGroup* group = _group.Get(); group && on) {
        group->NotifyOn(*this);
    }
    ShowCheckmark();
    if (notify) {
        onValueChanged.Emit(on);
    }
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = checkmark.Get()) {
        mark->SetEnabled(_isOn);
    }
}

} // namespace kestal::fw
