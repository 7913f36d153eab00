#pragma once

#include "framework/Component.h"

namespace kestal {

// The controller's on-screen cursor, which this game does not offer; scenes may carry it and nothing reads
// it.
class InputCursor : public fw::Component {};

} // namespace kestal
