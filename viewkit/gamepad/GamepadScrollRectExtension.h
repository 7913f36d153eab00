#pragma once

#include "framework/Component.h"

namespace kestal {

// Controller scrolling of a scroll view, which this game does not offer; scenes may carry it and nothing
// reads it.
class GamepadScrollRectExtension : public fw::Component {};

} // namespace kestal
