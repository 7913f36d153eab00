#pragma once

#include "framework/Component.h"

namespace kestal {

// Controller navigation of the interface, which this game does not offer:
// a scene that carries it loses the object at once, so no cursor or
// selection of it ever runs.
class GamepadControls : public fw::Component {
public:
    void OnCreate() override;
};

} // namespace kestal
