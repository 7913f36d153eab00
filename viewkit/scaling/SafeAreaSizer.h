#pragma once

#include "framework/Component.h"
#include "framework/Display.h"

namespace kestal {

namespace fw {
class UiRect;
}

// Moves an interface block clear of a display cut-out while the device is
// held sideways. A sizer records where its element's edges were when it
// started and, whenever the safe area's left edge moves (the device turned
// from one side to the other, or the system moved its insets), sets them
// again from those origins by its own rule for the way the device is held.
// On a screen without a cut-out it removes itself at the start, so nothing
// ever moves there.
class SafeAreaSizer : public fw::Component {
public:
    // The safe area's left edge when the rule was last applied.
    float lastPosX = 0.0f;

    void OnStart() override;
    void OnLateUpdate() override;

protected:
    // What a rule works from, in screen pixels: the safe area's left edge
    // (the cut-out on the left) and what the safe area lacks of the
    // screen's width (the cut-out on either side).
    struct Cutout {
        float left = 0.0f;
        float width = 0.0f;
    };

    virtual void RecordOrigin(fw::UiRect& rect) = 0;
    // Only called for the two landscape orientations.
    virtual void Apply(fw::UiRect& rect, fw::ScreenOrientation orientation, const Cutout& cutout) = 0;

private:
    static Cutout CurrentCutout();
    void ApplyFor(fw::ScreenOrientation orientation);
};

} // namespace kestal
