#pragma once

#include "framework/Component.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

// Lets a panel drift a little after the pointer: its pivot eases towards a
// target that follows the pointer across the screen (inside a padding at
// the edges), no faster than maxSpeed a frame and not at all once it is
// nearly there.
class SubtlePivotShift : public fw::Component {
public:
    bool moveHorizontal = true;
    bool moveVertical = false;
    fw::Vec2 minPivot{0.0f, 0.0f};
    fw::Vec2 maxPivot{1.0f, 1.0f};
    float minThreshold = 0.0001f;
    float targetBlendAmount = 0.01f;
    float maxSpeed = 0.01f;
    fw::Vec2 mouseScreenCornerPadding{50.0f, 50.0f};
    float mouseMultiplier = 20.0f;
    fw::Vec2 targetPivot;
    fw::Vec2 posDelta;

    void OnUpdate() override;

private:
    // Where the pointer puts the pivot on one axis; the current pivot when
    // the screen is no wider than its padding.
    float TargetOnAxis(float pointer, float screen, float padding, float min, float max, float current) const;
};

} // namespace kestal
