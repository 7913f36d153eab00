/*
 * Moves the content's anchored position in answer to drags, the wheel and its own velocity. Bounds
 * are compared in the view's space, and Offset turns them into the correction that a planned move
 * needs. Drag events place the content directly, while OnLateUpdate measures its speed during a
 * drag and afterwards uses that speed to glide or spring back. Moves end in
 * SetContentAnchoredPosition, which holds locked axes still and tells listeners.
 */
#include "framework/ui/ScrollRect.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

UiRect* ScrollRect::View() const {
    return viewport ? viewport.Get() : Get<UiRect>();
}

ScrollPhysics ScrollRect::Physics() const {
    return ScrollPhysics{elasticity, inertia, decelerationRate, movementType};
}

Rect ScrollRect::ViewBounds() const {
    const UiRect* view = View();
    return view ? view->GetRect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    const UiRect* view = View();
    const UiRect* moved = content.Get();
    if (!view || !moved) {
        return Rect();
    }
    // Going through world space lets the content sit anywhere in the hierarchy relative to the
    // view.
    const Mat4 toView = view->LocalToWorld().InverseAffine() * moved->LocalToWorld();
    const Rect local = moved->GetRect();
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
    // All four corners are needed because a rotated content's extremes may lie at any of them.
    for (const Vec2 corner :
         {local.Min(), local.Max(), Vec2{local.x, local.Max().y}, Vec2{local.Max().x, local.y}}) {
        const Vec2 p = toView.TransformPoint(corner).XY();
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view is treated as filling it, held where
    // its pivot puts it, so it neither drifts nor springs.
    Rect bounds = Rect::MinMax(min, max);
    const Rect viewRect = ViewBounds();
    const Vec2 pivot = moved->Pivot();
    if (bounds.width < viewRect.width) {
        // Content 60 wide in a view of 100 with pivot 0.5 grows by 20 on each side.
        bounds.x -= (viewRect.width - bounds.width) * pivot.x;
        bounds.width = viewRect.width;
    }
    if (bounds.height < viewRect.height) {
        bounds.y -= (viewRect.height - bounds.height) * pivot.y;
        bounds.height = viewRect.height;
    }
    return bounds;
}

// The delta is a move not yet made, so callers can test a position before applying it.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    if (movementType == MovementType::Unrestricted) {
        return {};
    }
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    auto axis = [](float min, float max, float viewMin, float viewMax) {
        // With the view at 0 to 100 and content at -50 to 150, a move of 70 puts the content's low
        // edge at 20, and the answer is -20. The small tolerances keep rounding noise from
        // counting as a correction.
        const float toMin = viewMin - min;
        const float toMax = viewMax - max;
        if (toMin < -0.001f) {
            return toMin;
        }
        return toMax > 0.001f ? toMax : 0.0f;
    };
    Vec2 offset;
    if (horizontal) {
        offset.x = axis(bounds.x + delta.x, bounds.Max().x + delta.x, view.x, view.Max().x);
    }
    if (vertical) {
        offset.y = axis(bounds.y + delta.y, bounds.Max().y + delta.y, view.y, view.Max().y);
    }
    return offset;
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    auto axis = [](float contentMin, float contentSize, float viewMin, float viewSize) {
        const float range = contentSize - viewSize;
        // Content from -50 to 150 in a view from 0 to 100 has a range of 100 and gives 0.5. With
        // nothing to scroll the answer is 0.
        return range > 0.0f ? (viewMin - contentMin) / range : 0.0f;
    };
    return {axis(bounds.x, bounds.width, view.x, view.width),
            axis(bounds.y, bounds.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    UiRect* moved = content.Get();
    if (!moved) {
        return;
    }
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    // The inverse of NormalizedPosition: the place where the content's low corner should be. In
    // that same example 0.5 gives -50.
    const Vec2 target{view.x - position.x * std::max(0.0f, bounds.width - view.width),
                      view.y - position.y * std::max(0.0f, bounds.height - view.height)};
    SetContentAnchoredPosition(moved->AnchoredPosition() + (target - bounds.Min()));
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    UiRect* moved = content.Get();
    if (!moved) {
        return;
    }
    const Vec2 current = moved->AnchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // Moves under about 0.00001 units are dropped, so listeners hear nothing while the content
    // rests.
    if ((position - current).SqrMagnitude() > 1e-10f) {
        moved->SetAnchoredPosition(position);
        onValueChanged.Emit(position);
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.IsLeftOrTouch()) {
        // A press stops the glide at once, even if no drag follows.
        velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const UiRect* view = View();
    if (!event.IsLeftOrTouch() || !IsActiveAndEnabled() || !view || !content) {
        return;
    }
    const auto local = view->ScreenToLocal(event.position);
    if (!local) {
        return;
    }
    // Taken in the view's space, which stays put while the content moves. OnDrag works from these
    // two starting points, so corrections made in one event do not build up in the next.
    _pointerStart = *local;
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const UiRect* view = View();
    if (!_dragging || !event.IsLeftOrTouch() || !IsActiveAndEnabled() || !view || !content) {
        return;
    }
    const auto local = view->ScreenToLocal(event.position);
    if (!local) {
        return;
    }
    Vec2 position = _contentStart + (*local - _pointerStart);
    // Offset measures the content where it is now, so it needs the move from there and not from
    // the start of the drag.
    const Vec2 offset = Offset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect viewBounds = ViewBounds();
        // The position is already back at the bound here, and this lets out part of the pull
        // again. In a view of 100, a pull of 20 too far shows about 9.9.
        position.x -= offset.x != 0.0f ? ScrollPhysics::RubberBand(offset.x, viewBounds.width) : 0.0f;
        position.y -= offset.y != 0.0f ? ScrollPhysics::RubberBand(offset.y, viewBounds.height) : 0.0f;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    if (event.IsLeftOrTouch()) {
        // The velocity is kept, so OnLateUpdate carries on the glide from the drag's speed.
        _dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !content) {
        return;
    }
    Vec2 delta{0.0f, -event.scrollDelta * scrollSensitivity};
    if (!vertical) {
        // A view that scrolls only sideways uses the wheel for x, with the sign turned.
        delta = {-delta.y, 0.0f};
    }
    Vec2 position = content->AnchoredPosition() + delta;
    // Elastic content may be pushed past its edge here; OnLateUpdate then springs it back.
    if (movementType == MovementType::Clamped) {
        position += Offset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateUpdate() {
    UiRect* moved = content.Get();
    const float dt = Time::RealDelta();
    if (!moved || dt <= 0.0f) {
        return;
    }
    const Vec2 offset = Offset({});
    Vec2 position = moved->AnchoredPosition();
    if (!_dragging && (offset != Vec2{} || velocity != Vec2{})) {
        const ScrollPhysics physics = Physics();
        // Offset is the correction and Step wants the overshoot, so the sign flips: a correction
        // of -20 is an overshoot of 20.
        position.x = physics.Step(position.x, -offset.x, velocity.x, dt);
        position.y = physics.Step(position.y, -offset.y, velocity.y, dt);
        if (movementType == MovementType::Clamped) {
            // A glide can cross the edge within one frame, so the planned move is corrected before
            // it is applied.
            position += Offset(position - moved->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia) {
        // OnDrag has already moved the content, so the change since the last frame gives the
        // speed.
        velocity.x = ScrollPhysics::TrackVelocity(velocity.x, position.x - _previousPosition.x, dt);
        velocity.y = ScrollPhysics::TrackVelocity(velocity.y, position.y - _previousPosition.y, dt);
    }
    // Recorded outside drags too, so a new drag's first reading covers one frame and not the time
    // since the last drag.
    _previousPosition = moved->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    // Later drag events are ignored until a new OnBeginDrag, even if the component is enabled
    // again midway.
    _dragging = false;
    velocity = {};
}

} // namespace kestal::fw
