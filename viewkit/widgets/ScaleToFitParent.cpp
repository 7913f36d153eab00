/*
 * Refits in each late update, or at once through Fit, using the smaller of the width and height
 * ratios so that neither side overflows.
 */
#include "viewkit/widgets/ScaleToFitParent.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

#include <algorithm>

namespace kestal {

void ScaleToFitParent::OnLateUpdate() {
    Fit();
}

void ScaleToFitParent::Fit() {
    fw::UiRect* rect = Get<fw::UiRect>();
    const fw::UiRect* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) {
        return;
    }
    const fw::Vec2 own = rect->Size();
    const fw::Vec2 room = parent->Size();
    if (own.x <= 0.0f || own.y <= 0.0f) {
        return;
    }
    const float scale = std::min(room.x / own.x, room.y / own.y);
    // A parent without room gives 0 or less, and the last scale then stays.
    if (scale > 0.0f && scale != rect->LocalScale().x) {
        rect->SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace kestal
