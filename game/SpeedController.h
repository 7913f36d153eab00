#pragma once

#include "engine/GameSpeed.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/gfx/Colour.h"

namespace kestal {

namespace fw {
class Animator;
class Button;
class Graphic;
} // namespace fw

class Heart;
class PauseButton;
class ScrollRectMouseMover;

// The pause, normal-speed and fast-speed controls: they start and stop the
// heart, set its speed and colour their buttons. The game can be locked in
// pause while a panel or the map of doors is open; the lock counts its
// holders, so the settings opened during a map visit and closed again leave
// the game paused until the map lets go too.
class SpeedController : public fw::Component {
public:
    static constexpr fw::Colour activeSpeedColor = fw::Colour::FromBytes(147, 225, 239);
    static constexpr fw::Colour inactiveSpeedColor = fw::Colour::White();
    static constexpr const char* PauseStartSound = "UIPauseStart";
    static constexpr const char* PauseEndSound = "UIPauseEnd";

    fw::Ref<PauseButton> pauseButton;
    fw::Ref<fw::Graphic> normalSpeedButton;
    fw::Ref<fw::Graphic> fastForwardButton;
    // The single speed button's two looks ("normal", "fast"); may be absent.
    fw::Ref<fw::Animator> normalSpeedAnimator;
    // The table's edge scrolling, off while the game is locked in pause (a
    // card carried on the map must not scroll the table away under it).
    fw::Ref<ScrollRectMouseMover> scrollRectMover;

    void Initialise(Heart& heart);
    // The pause control toggles the pause, the speed control switches
    // between normal and fast.
    void BindButtons(fw::Button& pause, fw::Button& speed);
    void SetNormalSpeed();
    void SetFastForward();
    void TogglePause();
    void SwitchNormalFast();
    void SetPausedState(bool pause, bool withSFX, bool withFlash);
    bool GetPausedState() const;
    void LockToPause(bool locked);
    bool IsLocked() const { return _lockHolders > 0; }

private:
    void SetSpeed(GameSpeed speed);
    void ShowSpeed(bool fast);
    static void Tint(fw::Graphic* button, bool active);

    fw::Ref<Heart> _heart;
    fw::Connection _pausePressed;
    fw::Connection _speedPressed;
    int _lockHolders = 0;
    bool _lastPauseState = false;
};

} // namespace kestal
