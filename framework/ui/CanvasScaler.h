#pragma once

#include "framework/Component.h"
#include "framework/gfx/Vec2.h"

namespace kestal::fw {

class Canvas;

// Sets its canvas's scale factor from the screen size each frame, so that
// a layout made for the reference resolution fits any screen. Derived
// scalers replace HandleScaleWithScreenSize to add their own factor.
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, between them a blend (log scale).
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The scale for a screen size under the current settings.
    float ScaleFor(Vec2 screen) const;

    void OnEnable() override { HandleScaleWithScreenSize(); }
    void OnUpdate() override { HandleScaleWithScreenSize(); }
    virtual void HandleScaleWithScreenSize();

protected:
    Canvas* TargetCanvas() const;
};

} // namespace kestal::fw
