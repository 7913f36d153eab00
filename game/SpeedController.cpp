/*
 * Turns presses of the pause and speed controls, and requests from the rest of the game, into
 * calls on the heart, and colours the buttons to match. Changes of pause all go through
 * SetPausedState, which stops or resumes the heart. A count of lock holders stands above this:
 * while it is over zero the player's controls do nothing and even a request to resume pauses.
 * Initialise has to come first, since without a heart nothing is started or stopped.
 */
#include "game/SpeedController.h"

#include "engine/Heart.h"
#include "engine/SoundEffects.h"
#include "framework/anim/Animator.h"
#include "framework/ui/Button.h"
#include "framework/ui/Graphic.h"
#include "tabletop/camera/ScrollRectMouseMover.h"
#include "viewkit/PauseButton.h"

#include <algorithm>

namespace kestal {

void SpeedController::Initialise(Heart& heart) {
    _heart = &heart;
    Tint(normalSpeedButton.Get(), false);
}

void SpeedController::BindButtons(fw::Button& pause, fw::Button& speed) {
    _pausePressed = pause.onClick.Connect([this] { TogglePause(); });
    _speedPressed = speed.onClick.Connect([this] { SwitchNormalFast(); });
}

void SpeedController::SetNormalSpeed() {
    SetSpeed(GameSpeed::Normal);
}

void SpeedController::SetFastForward() {
    SetSpeed(GameSpeed::Fast);
}

void SpeedController::SetSpeed(GameSpeed speed) {
    if (IsLocked() || !_heart)
        return;
    if (GetPausedState())
        SetPausedState(false, true, false);
    _heart->SetGameSpeed(speed);
    ShowSpeed(speed == GameSpeed::Fast);
}

void SpeedController::TogglePause() {
    if (IsLocked())
        return;
    SetPausedState(!GetPausedState(), true, false);
}

void SpeedController::SwitchNormalFast() {
    if (IsLocked() || !_heart)
        return;
    // In pause a press only resumes at the speed set before; it takes a second press to switch.
    if (GetPausedState()) {
        SetPausedState(false, true, false);
        return;
    }
    const bool toFast = _heart->GetGameSpeed() == GameSpeed::Normal;
    if (normalSpeedAnimator) {
        // Both triggers are cleared first, so one still waiting from an earlier press cannot fire
        // after the new one.
        normalSpeedAnimator->ResetTrigger("normal");
        normalSpeedAnimator->ResetTrigger("fast");
        normalSpeedAnimator->SetTrigger(toFast ? "fast" : "normal");
    }
    _heart->SetGameSpeed(toFast ? GameSpeed::Fast : GameSpeed::Normal);
    Tint(normalSpeedButton.Get(), true);
}

void SpeedController::SetPausedState(bool pause, bool withSFX, bool withFlash) {
    if (!_heart)
        return;
    // Compared before the heart is touched: asking for the state already held plays no sound and
    // no flash.
    const bool changed = pause != _heart->IsPaused();
    // A resume asked for under a lock fails this test and runs on into the pausing branch.
    if (!pause && !IsLocked()) {
        if (withSFX && changed)
            SoundEffects::Play(PauseEndSound);
        _heart->ResumeBeating();
        if (pauseButton) {
            pauseButton->SetPausedText(false);
            pauseButton->SetColor(inactiveSpeedColor);
        }
        Tint(normalSpeedButton.Get(), true);
        return;
    }
    _heart->StopBeating();
    if (pauseButton) {
        pauseButton->SetPausedText(true);
        pauseButton->SetColor(activeSpeedColor);
    }
    Tint(normalSpeedButton.Get(), false);
    Tint(fastForwardButton.Get(), false);
    if (withSFX && changed)
        SoundEffects::Play(PauseStartSound);
    if (withFlash && changed && pauseButton)
        pauseButton->RunFlashAnimation(inactiveSpeedColor);
}

bool SpeedController::GetPausedState() const {
    return _heart && _heart->IsPaused();
}

void SpeedController::LockToPause(bool locked) {
    if (locked) {
        // Only the first holder records the state and pauses. Map, then settings: 0 to 1 records,
        // 1 to 2 does nothing; on closing, 2 to 1 keeps the pause and 1 to 0 restores the record.
        if (_lockHolders++ == 0) {
            _lastPauseState = GetPausedState();
            SetPausedState(true, true, false);
        }
    } else if (_lockHolders > 0 && --_lockHolders == 0) {
        // The count is already zero here, so a recorded "running" really resumes.
        SetPausedState(_lastPauseState, true, false);
    }
    if (ScrollRectMouseMover* edgeScroll = scrollRectMover.Get())
        edgeScroll->SetEnabled(!IsLocked());
}

void SpeedController::ShowSpeed(bool fast) {
    Tint(normalSpeedButton.Get(), !fast);
    Tint(fastForwardButton.Get(), fast);
}

void SpeedController::Tint(fw::Graphic* button, bool active) {
    if (button)
        button->SetColour(active ? activeSpeedColor : inactiveSpeedColor);
}

} // namespace kestal
