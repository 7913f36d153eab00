/*
 * Maps the pointer to a target pivot each frame and moves the element's pivot a small part of the
 * way there. An axis that is switched off has its current pivot as target, so it adds nothing to
 * the step.
 */
#include "viewkit/scaling/SubtlePivotShift.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/Time.h"
#include "framework/ui/UiRect.h"

#include <algorithm>

namespace kestal {

float SubtlePivotShift::TargetOnAxis(float pointer, float screen, float padding, float min, float max,
                                     float current) const {
    const float span = screen - 2.0f * padding;
    if (span <= 0.0f) {
        return current;
    }
    // On a screen of 1000 with a padding of 50 and a range of 0 to 1, a pointer at 275 gives 225 /
    // 900 = 0.25. Inside the padding the fraction falls below 0 or rises above 1, and the clamp
    // keeps the pivot within the element.
    return std::clamp(min + (pointer - padding) / span * (max - min), 0.0f, 1.0f);
}

void SubtlePivotShift::OnUpdate() {
    fw::UiRect* rect = Get<fw::UiRect>();
    if (!rect || (!moveHorizontal && !moveVertical)) {
        return;
    }
    const fw::Vec2 pivot = rect->Pivot();
    const float width = static_cast<float>(fw::Display::ScreenWidth());
    const float height = static_cast<float>(fw::Display::ScreenHeight());
    // The pointer arrives with y down; pivots have y up.
    const fw::Vec2 pointer{fw::Input::PointerX(), height - fw::Input::PointerY()};
    targetPivot = pivot;
    if (moveHorizontal) {
        targetPivot.x =
            TargetOnAxis(pointer.x, width, mouseScreenCornerPadding.x, minPivot.x, maxPivot.x, pivot.x);
    }
    if (moveVertical) {
        targetPivot.y =
            TargetOnAxis(pointer.y, height, mouseScreenCornerPadding.y, minPivot.y, maxPivot.y, pivot.y);
    }
    // With the default settings and a Delta of 0.016, the step is 0.0032 of the remaining
    // distance.
    posDelta = (targetPivot - pivot) * (fw::Time::Delta() * targetBlendAmount * mouseMultiplier);
    const float length = posDelta.Magnitude();
    if (length > maxSpeed) {
        // Scaling both axes by the same ratio shortens the step without turning it.
        posDelta = posDelta * (maxSpeed / length);
    } else if (length < minThreshold) {
        return;
    }
    const fw::Vec2 moved = pivot + posDelta;
    rect->SetPivot({std::clamp(moved.x, 0.0f, 1.0f), std::clamp(moved.y, 0.0f, 1.0f)});
}

} // namespace kestal
