#include "framework/ui/Selectable.h"

#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/PointerEventData.h"

namespace kestal::fw {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    ShowState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::On(Owner()).interactable;
}

void Selectable::OnEnable() {
    if (!targetGraphic) {
        targetGraphic = Ref<Graphic>(Get<Graphic>());
    }
    _hovered = false;
    _pressed = false;
    ShowState(true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    ShowState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    ShowState(false);
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (event.IsLeftOrTouch()) {
        _pressed = true;
        ShowState(false);
    }
}

void Selectable::OnPointerUp(PointerEventData& event) {
    if (event.IsLeftOrTouch()) {
        _pressed = false;
        ShowState(false);
    }
}

void Selectable::ShowState(bool instant) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) {
        return;
    }
    const Colour& colour = !IsInteractable() ? colours.disabled
                           : _pressed        ? colours.pressed
                           : _hovered        ? colours.highlighted
                                             : colours.normal;
    graphic->CrossFadeTint(colour, instant ? 0.0f : colours.fadeDuration, true);
}

} // namespace kestal::fw
