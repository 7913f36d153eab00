/*
 * Computes an even scale from the parent's size and applies it on each late update, so the view
 * follows a parent that changes size.
 */
#include "viewkit/help/GuideViewFit.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

#include <algorithm>

namespace kestal {

float GuideViewFit::Scale() const {
    const fw::UiRect* rect = Get<fw::UiRect>();
    const fw::UiRect* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent || pageSize.x <= 0.0f || pageSize.y <= 0.0f) {
        return 1.0f;
    }
    const fw::Vec2 room = parent->Size();
    // The tighter side decides. A 1000 by 700 page in a 2000 by 1274 parent with 224 reserved
    // gives min(2, 1.5) = 1.5.
    return std::max(1.0f, std::min(room.x / pageSize.x, (room.y - reservedHeight) / pageSize.y));
}

void GuideViewFit::Fit() {
    fw::UiRect* rect = Get<fw::UiRect>();
    const fw::UiRect* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) {
        return;
    }
    const float scale = Scale();
    const fw::Vec2 size = parent->Size() / scale;
    // Writes only on a change, so a settled layout is left alone.
    if (rect->SizeDelta() != size || rect->LocalScale().x != scale) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace kestal
