/*
 * Applies a derived sizer's rule once at the start and again when the left inset changes in
 * landscape. The origins are recorded before the first Apply, since afterwards they would already
 * contain a shift.
 */
#include "viewkit/scaling/SafeAreaSizer.h"

#include "framework/GameObject.h"
#include "framework/MathUtilities.h"
#include "framework/ui/UiRect.h"

namespace kestal {

namespace {

bool IsLandscape(fw::ScreenOrientation orientation) {
    return orientation == fw::ScreenOrientation::LandscapeLeft ||
           orientation == fw::ScreenOrientation::LandscapeRight;
}

} // namespace

SafeAreaSizer::Cutout SafeAreaSizer::CurrentCutout() {
    const fw::SafeArea safe = fw::Display::Safe();
    // The width adds up the insets of both sides: on a screen of 2400 with a safe area 2200 wide
    // starting at 100, left is 100 and width is 200.
    return {static_cast<float>(safe.x), static_cast<float>(fw::Display::ScreenWidth() - safe.width)};
}

void SafeAreaSizer::OnStart() {
    fw::UiRect* rect = Get<fw::UiRect>();
    if (!rect || fw::Display::Safe().width >= fw::Display::ScreenWidth()) {
        Owner().RemoveComponent(*this);
        return;
    }
    RecordOrigin(*rect);
    lastPosX = CurrentCutout().left;
    ApplyFor(fw::Display::Orientation());
}

void SafeAreaSizer::OnLateUpdate() {
    const fw::ScreenOrientation orientation = fw::Display::Orientation();
    const float left = CurrentCutout().left;
    // Outside landscape lastPosX stays as it was, so an inset that changed meanwhile is still
    // noticed when the device is back in landscape.
    if (!IsLandscape(orientation) || fw::Approximately(left, lastPosX)) {
        return;
    }
    lastPosX = left;
    ApplyFor(orientation);
}

void SafeAreaSizer::ApplyFor(fw::ScreenOrientation orientation) {
    fw::UiRect* rect = Get<fw::UiRect>();
    if (rect && IsLandscape(orientation)) {
        Apply(*rect, orientation, CurrentCutout());
    }
}

} // namespace kestal
