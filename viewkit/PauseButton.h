#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"

namespace kestal {

namespace fw {
class Graphic;
} // namespace fw

// The look of the pause control: the speed controller tints its picture and
// makes it flash when the game pauses by itself.
class PauseButton : public fw::Component {
public:
    static constexpr float FLASH_PERIOD = 0.15f;
    static constexpr float FLASH_DURATION = 0.9f;

    // The button's picture. Its colour is the button's tint, so the
    // button's own hover and press looks still show over it.
    fw::Ref<fw::Graphic> buttonImage;

    void SetColor(const fw::Colour& colour);
    // Alternates the flash tint with the tint it had, a phase every
    // FLASH_PERIOD, starting with the tint it had, then keeps that tint.
    void RunFlashAnimation(const fw::Colour& flashColor);
    // The button shows no text for its state.
    void SetPausedText(bool paused) { (void)paused; }
    bool IsFlashing() const { return _isFlashing; }

    void OnUpdate() override;
    // Switching the button on or off ends a flash where it stands.
    void OnEnable() override { _isFlashing = false; }
    void OnDisable() override { _isFlashing = false; }

private:
    bool _isFlashing = false;
    double _timeSpent = 0.0;
    fw::Colour _originalColor;
    fw::Colour _flashColor;
};

} // namespace kestal
