#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/anim/Ease.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class ClipPlayer;
class UiRect;
} // namespace fw

class RecipeSlot;

// A slot's visual: its show and hide clips and its moves within the slot
// grid. The end of the hide clip retires the slot.
//
// A move eases from where the slot is to its target; a new target during a
// move goes on from where the slot has got to, and the target it is already
// heading for changes nothing, so a grid laid out again mid-move never
// snaps a slot back.
class RecipeSlotViz : public fw::Component {
public:
    static constexpr const char* ShowClip = "recipe-slot-show";
    static constexpr const char* HideClip = "recipe-slot-hide";
    // The hide clip's last event.
    static constexpr const char* HideEndEvent = "OnHideEnd";
    // Targets closer than this to where the slot rests are not moved to.
    static constexpr float minDistToMove = 2.0f;

    fw::Ref<fw::UiRect> rectTrans;
    fw::Ref<RecipeSlot> slot;
    fw::Ref<fw::ClipPlayer> anim;
    bool isHidden = false;
    fw::EaseType easeTypeX = fw::EaseType::CircInOut;
    fw::EaseType easeTypeY = fw::EaseType::SineInOut;

    void TriggerShowAnim();
    // The slot becomes defunct at once and retires when the clip ends.
    void TriggerHideAnim();
    void OnHideEnd();

    void SetPosition(fw::Vec2 position);
    void MoveToPosition(fw::Vec2 position, float duration);
    bool IsMoving() const { return !_moving.Done(); }
    fw::Vec2 TargetPosition() const { return _targetPos; }

protected:
    void OnCreate() override;
    // A hiding slot retires; any other shows its visible pose and stands at
    // the end of the move it was making.
    void OnDisable() override;

private:
    fw::Task Move();
    fw::Vec2 Current() const;

    fw::Vec2 _lastPos;
    fw::Vec2 _targetPos;
    float _moveTime = 0.0f;
    float _moveDuration = 0.0f;
    fw::TaskHandle _moving;
};

} // namespace kestal
