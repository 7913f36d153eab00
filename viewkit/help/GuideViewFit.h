#pragma once

#include "framework/Component.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

// Keeps the guide readable at small interface sizes: when the room inside
// its parent, less the button rows, holds more than the smallest page, the
// guide's scroll view is scaled up evenly until that page fills it, and it
// covers the parent in its own scaled units, so the page and its zoom stay
// in page units. At sizes where the page already fills the room it is left
// at the canvas's own scale.
class GuideViewFit : public fw::Component {
public:
    fw::Vec2 pageSize;
    // Parent height kept clear for the rows of buttons above and below.
    float reservedHeight = 0.0f;

    void OnLateUpdate() override { Fit(); }
    void Fit();
    float Scale() const;
};

} // namespace kestal
