#pragma once

#include "framework/Component.h"

namespace kestal {

// Keeps a touch target at least a thumb's size on the device's screen
// (48 dp, 48/160 of an inch, on its shorter side) however small the player
// sets the interface or however dense the screen: below that it grows
// evenly about its pivot.
class MinimumTouchSize : public fw::Component {
public:
    float minimumDp = 48.0f;

    void OnLateUpdate() override;
};

} // namespace kestal
