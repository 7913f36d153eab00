#pragma once

#include "framework/Component.h"

namespace kestal {

// Keeps a strip of buttons at the right edge clear of a display cut-out:
// while the phone lies turned so that the cut-out is on the right, the
// strip's right edge moves in by most of the cut-out's width, and moves
// back when it lies the other way. On a screen without a cut-out it
// removes itself.
class ButtonWindowSizer : public fw::Component {
public:
    // How much of the cut-out's width the strip moves in by.
    static constexpr float CutOutShare = 0.8f;

    void OnStart() override;
    void OnLateUpdate() override;

private:
    void ShiftClearOfCutOut();
    void SetRightOffset(float offset);

    float origin_x = 0.0f;
    float lastPosX = 0.0f;
};

} // namespace kestal
