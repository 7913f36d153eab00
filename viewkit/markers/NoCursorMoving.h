#pragma once

#include "framework/Component.h"

namespace kestal {

// Marks an element over which a gamepad cursor must not move on its own.
class NoCursorMoving : public fw::Component {};

} // namespace kestal
