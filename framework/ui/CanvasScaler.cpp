/*
 * Sets the scale factor of the canvas it finds beside it, on enabling and on every update, to a
 * fixed value or to one worked out from the screen size.
 */
#include "framework/ui/CanvasScaler.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // Holding the reference to at least 1 keeps a zero size from dividing by zero.
    const float byWidth = screen.x / std::max(referenceResolution.x, 1.0f);
    const float byHeight = screen.y / std::max(referenceResolution.y, 1.0f);
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float weight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(byWidth);
    // Blending logarithms lets opposite ratios cancel: at twice the width, half the height and
    // weight 0.5, the logs 1 and -1 meet at 0 and the scale is 1, where a plain average gives
    // 1.25.
    return std::exp2(logWidth + (std::log2(byHeight) - logWidth) * weight);
}

Canvas* CanvasScaler::TargetCanvas() const {
    return Get<Canvas>();
}

void CanvasScaler::Handle() {
    if (scaleMode == ScaleMode::ScaleWithScreenSize) {
        HandleScaleWithScreenSize();
    } else if (Canvas* canvas = TargetCanvas()) {
        canvas->SetScaleFactor(scaleFactor);
    }
}

void CanvasScaler::HandleScaleWithScreenSize() {
    if (Canvas* canvas = TargetCanvas()) {
        canvas->SetScaleFactor(ScaleFor(
            {static_cast<float>(Display::ScreenWidth()), static_cast<float>(Display::ScreenHeight())}));
    }
}

} // namespace kestal::fw
