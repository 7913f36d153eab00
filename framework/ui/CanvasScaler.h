#pragma once

#include "framework/Component.h"
#include "framework/gfx/Vec2.h"

namespace kestal::fw {

class Canvas;

// Sets its canvas's scale factor each frame: from the screen size, so that
// a layout made for the reference resolution fits any screen, or a constant
// factor that a view sets itself. Derived scalers replace
// HandleScaleWithScreenSize to add their own factor.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ScaleWithScreenSize, ConstantPixelSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    // The canvas's factor in constant pixel size.
    float scaleFactor = 1.0f;

    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, between them a blend (log scale).
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The scale for a screen size under the current settings.
    float ScaleFor(Vec2 screen) const;

    void OnEnable() override { Handle(); }
    void OnUpdate() override { Handle(); }
    virtual void HandleScaleWithScreenSize();

protected:
    Canvas* TargetCanvas() const;
    // The scale of the current mode on the canvas.
    void Handle();
};

} // namespace kestal::fw
