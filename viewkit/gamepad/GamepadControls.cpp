/*
 * Destroys the object that carries this component on creation.
 */
#include "viewkit/gamepad/GamepadControls.h"

#include "framework/GameObject.h"

namespace kestal {

void GamepadControls::OnCreate() {
    Owner().Destroy();
}

} // namespace kestal
