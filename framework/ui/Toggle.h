#pragma once

#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/ui/Selectable.h"

namespace kestal::fw {

class Graphic;
class ToggleGroup;

// An on/off switch; its check mark graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Signal<bool> onValueChanged;
    Ref<Graphic> checkmark;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // Joins a group in which at most one toggle is on.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const;

    void OnPointerClick(PointerEventData& event) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

} // namespace kestal::fw
