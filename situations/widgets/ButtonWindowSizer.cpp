/*
 * Moves the right edge of its rectangle when the safe area's left edge moves, in a direction
 * chosen by the screen's orientation. OnStart keeps the unshifted offset and later shifts start
 * from it, so repeated turns don't add up.
 */
#include "situations/widgets/ButtonWindowSizer.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

#include <cmath>

namespace kestal {

namespace {

bool Moved(float now, float before) {
    return std::abs(now - before) > 1e-3f;
}

} // namespace

void ButtonWindowSizer::OnStart() {
    const fw::SafeArea safe = fw::Display::Safe();
    if (safe.width == fw::Display::ScreenWidth()) {
        Owner().RemoveComponent(*this);
        return;
    }
    origin_x = Get<fw::UiRect>()->OffsetMax().x;
    lastPosX = static_cast<float>(safe.x);
    if (fw::Display::Orientation() == fw::ScreenOrientation::LandscapeRight) {
        ShiftClearOfCutOut();
    }
}

void ButtonWindowSizer::OnLateUpdate() {
    const float left = static_cast<float>(fw::Display::Safe().x);
    if (!Moved(left, lastPosX)) {
        return;
    }
    // Any other orientation leaves lastPosX as it was, so the move still counts as unhandled and
    // is tried again next frame.
    switch (fw::Display::Orientation()) {
    case fw::ScreenOrientation::LandscapeRight:
        lastPosX = left;
        ShiftClearOfCutOut();
        break;
    case fw::ScreenOrientation::LandscapeLeft:
        lastPosX = left;
        SetRightOffset(origin_x);
        break;
    default:
        break;
    }
}

void ButtonWindowSizer::ShiftClearOfCutOut() {
    const float cutOut = static_cast<float>(fw::Display::ScreenWidth() - fw::Display::Safe().width);
    // With an origin of -10, a screen 2400 wide and a safe width of 2300, the offset becomes -10 -
    // 0.8 * 100 = -90.
    SetRightOffset(origin_x - CutOutShare * cutOut);
}

void ButtonWindowSizer::SetRightOffset(float offset) {
    fw::UiRect& rect = *Get<fw::UiRect>();
    rect.SetOffsetMax({offset, rect.OffsetMax().y});
}

} // namespace kestal
