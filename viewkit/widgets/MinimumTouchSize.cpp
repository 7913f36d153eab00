/*
 * Measures the element on screen in each late update and enlarges it, never below scale 1, until
 * its shorter side reaches minimumDp.
 */
#include "viewkit/widgets/MinimumTouchSize.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

#include <algorithm>

namespace kestal {

void MinimumTouchSize::OnLateUpdate() {
    fw::UiRect* rect = Get<fw::UiRect>();
    if (!rect) {
        return;
    }
    const auto corners = rect->WorldCorners();
    const fw::Vec2 bottomLeft = rect->WorldToScreen(corners[0]);
    const float height = (rect->WorldToScreen(corners[1]) - bottomLeft).Magnitude();
    const float width = (rect->WorldToScreen(corners[3]) - bottomLeft).Magnitude();
    // The measured size already contains this scale. Left in, an enlarged element would pass as
    // big enough and shrink again.
    const float own = rect->LocalScale().x;
    const float shorter = std::min(width, height) / (own > 0.0f ? own : 1.0f);
    if (shorter <= 0.0f) {
        return;
    }
    // At 320 dpi, 48 dp is 96 pixels, so a shorter side of 60 gives a scale of 1.6.
    const float needed = minimumDp * fw::Display::Dpi() / 160.0f;
    const float scale = std::max(1.0f, needed / shorter);
    if (scale != own) {
        rect->SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace kestal
