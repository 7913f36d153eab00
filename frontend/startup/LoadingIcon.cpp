/*
 * Sets the icon's angle from the clock instead of adding to it each frame, so skipped frames cause
 * no drift.
 */
#include "frontend/startup/LoadingIcon.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/UiRect.h"

#include <cmath>

namespace kestal {

void LoadingIcon::OnUpdate() {
    if (!doRotation)
        return;
    if (auto* rect = Get<fw::UiRect>()) {
        // The remainder keeps its sign: at -90 degrees a second, 5 seconds give -450, which
        // becomes -90.
        const double degrees = std::fmod(fw::Time::RealSinceStart() * rotationSpeed, 360.0);
        rect->SetRotation(static_cast<float>(degrees));
    }
}

} // namespace kestal
