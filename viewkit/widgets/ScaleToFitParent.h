#pragma once

#include "framework/Component.h"

namespace kestal {

// Scales its element evenly so that it fits inside its parent's rectangle
// as the parent grows and shrinks (a page inside a zoomed view), keeping
// its proportions and its own layout.
class ScaleToFitParent : public fw::Component {
public:
    void OnLateUpdate() override;
    // The scale now, for a parent whose size has just been set.
    void Fit();
};

} // namespace kestal
