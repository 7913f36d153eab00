#pragma once

#include "framework/Component.h"

namespace kestal {

// Turns its object about the screen's normal by the real seconds since the
// app started times the speed, in degrees, so every spinner of the run
// stands at the same angle whichever scene shows it.
class LoadingIcon : public fw::Component {
public:
    // Degrees a second; negative turns clockwise.
    float rotationSpeed = 1.0f;
    bool doRotation = true;

    void OnUpdate() override;
};

} // namespace kestal
