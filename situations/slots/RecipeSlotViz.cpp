/*
 * Plays a slot's show and hide clips and eases it between grid positions. MoveToPosition sets the
 * target and timing, and a single Move coroutine reads them afresh each frame, so a redirect needs
 * no second coroutine. Hiding ends in OnHideEnd, whether the clip finishes, cannot play or is cut
 * short by the object being disabled.
 */
#include "situations/slots/RecipeSlotViz.h"

#include "framework/GameObject.h"
#include "framework/TaskCoroutine.h"
#include "framework/Time.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/ui/UiRect.h"
#include "situations/slots/RecipeSlot.h"

#include <algorithm>

namespace kestal {

void RecipeSlotViz::OnCreate() {
    if (anim) {
        anim->SetEventHandler(HideEndEvent, [this] { OnHideEnd(); });
    }
    if (rectTrans) {
        _lastPos = _targetPos = rectTrans->AnchoredPosition();
    }
}

void RecipeSlotViz::TriggerShowAnim() {
    if (anim) {
        anim->Play(ShowClip);
    }
}

void RecipeSlotViz::TriggerHideAnim() {
    // Set before the clip starts, so that OnDisable can finish the hiding if the object is
    // switched off halfway.
    isHidden = true;
    if (RecipeSlot* owner = slot.Get()) {
        owner->SetDefunct(true);
    }
    if (anim == nullptr || !anim->Play(HideClip)) {
        OnHideEnd();
    }
}

void RecipeSlotViz::OnHideEnd() {
    // Several paths lead here, so an object already awaiting destruction is left alone.
    if (RecipeSlot* owner = slot.Get(); owner && !Owner().IsPendingDestroy()) {
        owner->Retire();
    }
}

void RecipeSlotViz::OnDisable() {
    if (isHidden) {
        OnHideEnd();
        return;
    }
    if (anim) {
        anim->Sample(HideClip, 0.0f);
    }
    if (IsMoving()) {
        _moving.Stop();
        SetPosition(_targetPos);
    }
}

void RecipeSlotViz::SetPosition(fw::Vec2 position) {
    _moving.Stop();
    if (rectTrans) {
        rectTrans->SetAnchoredPosition(position);
    }
    _lastPos = _targetPos = position;
}

fw::Vec2 RecipeSlotViz::Current() const {
    return rectTrans ? rectTrans->AnchoredPosition() : _lastPos;
}

void RecipeSlotViz::MoveToPosition(fw::Vec2 position, float duration) {
    if (!Owner().IsActiveInHierarchy()) {
        return;
    }
    // A moving slot is compared with its target, a resting one with where it rests. Heading for x
    // = 100, a request for x = 101 is 1 unit off, under minDistToMove, and the move carries on
    // undisturbed.
    if (IsMoving()) {
        if (fw::Vec2::Distance(position, _targetPos) < minDistToMove) {
            return;
        }
        _lastPos = Current();
    } else if (fw::Vec2::Distance(position, _lastPos) < minDistToMove) {
        return;
    }
    _targetPos = position;
    // Restarts the clock for a redirected move too, which then takes the full duration from the
    // point just stored in _lastPos.
    _moveTime = 0.0f;
    _moveDuration = duration;
    if (duration <= 0.0f) {
        SetPosition(position);
    } else if (!IsMoving()) {
        _moving = Run(Move());
    }
}

fw::Task RecipeSlotViz::Move() {
    while (_moveTime < _moveDuration) {
        const float progress = _moveTime / _moveDuration;
        const fw::Vec2 travel = _targetPos - _lastPos;
        // Each axis has its own easing, so the path can curve. The clamp keeps the slot between
        // start and target whatever the easing returns.
        const float x = std::clamp(fw::Ease::Apply(easeTypeX, progress), 0.0f, 1.0f);
        const float y = std::clamp(fw::Ease::Apply(easeTypeY, progress), 0.0f, 1.0f);
        if (rectTrans) {
            rectTrans->SetAnchoredPosition({_lastPos.x + x * travel.x, _lastPos.y + y * travel.y});
        }
        co_await fw::NextFrame();
        _moveTime += fw::Time::Delta();
    }
    const fw::Vec2 target = _targetPos;
    if (rectTrans) {
        rectTrans->SetAnchoredPosition(target);
    }
    _lastPos = target;
}

} // namespace kestal
