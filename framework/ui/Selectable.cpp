/*
 * Turns pointer events and the interactable switch into a tint of the target graphic, and finds
 * the neighbour a directional move should land on. The handlers change a flag and call ShowState,
 * which works the tint out afresh from all the flags, so no handler depends on what another did.
 * FindSelectableOn stands apart from that flow: it compares screen positions and keeps nothing
 * between calls.
 */
#include "framework/ui/Selectable.h"

#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"

#include <optional>

namespace kestal::fw {

namespace {

std::optional<Vec2> ScreenCentre(const Selectable& selectable) {
    const UiRect* rect = selectable.Get<UiRect>();
    if (!rect) {
        return std::nullopt;
    }
    return rect->WorldToScreen(rect->LocalToWorld().TransformPoint(Vec3(rect->GetRect().Center())));
}

Vec2 DirectionVector(MoveDirection direction) {
    switch (direction) {
    case MoveDirection::Up:
        return {0, 1};
    case MoveDirection::Down:
        return {0, -1};
    case MoveDirection::Left:
        return {-1, 0};
    case MoveDirection::Right:
        break;
    }
    return {1, 0};
}

} // namespace

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    ShowState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::On(Owner()).interactable;
}

void Selectable::OnEnable() {
    // A graphic assigned beforehand is kept; the object's own one is only the fallback.
    if (!targetGraphic) {
        targetGraphic = Ref<Graphic>(Get<Graphic>());
    }
    // Flags left from before the component was disabled would show a stale hover or press, so both
    // start clear and the tint is set without a fade.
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
    // The order is the priority: disabled hides pressed, and pressed hides highlighted.
    const Colour& colour = !IsInteractable() ? colours.disabled
                           : _pressed        ? colours.pressed
                           : _hovered        ? colours.highlighted
                                             : colours.normal;
    graphic->CrossFadeTint(colour, instant ? 0.0f : colours.fadeDuration, true);
}

// How far along the move a candidate lies, over its squared distance: a
// near one straight ahead beats a far one or one off to the side.
Selectable* Selectable::FindSelectableOn(MoveDirection direction) const {
    const std::optional<Vec2> from = ScreenCentre(*this);
    if (!from) {
        return nullptr;
    }
    const Vec2 way = DirectionVector(direction);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* candidate : GameObject::FindComponents<Selectable>()) {
        if (candidate == this || !candidate->IsActiveAndEnabled() || !candidate->IsInteractable()) {
            continue;
        }
        const std::optional<Vec2> to = ScreenCentre(*candidate);
        if (!to) {
            continue;
        }
        const Vec2 offset = *to - *from;
        const float along = offset.Dot(way);
        // Drops what lies behind or exactly beside, and also a candidate at the same point, whose
        // zero offset would make the division below 0/0.
        if (along <= 0.0f) {
            continue;
        }
        // Moving right, an offset of (100, 0) scores 100/10000 = 0.01, while (200, 0) and (100,
        // 100) both score 0.005. On a tie the candidate found first stays.
        const float score = along / offset.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

} // namespace kestal::fw
