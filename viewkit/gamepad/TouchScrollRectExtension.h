#pragma once

#include "framework/Component.h"

namespace kestal {

// Extra touch handling of a scroll view that the toolkit's scroll view already covers; scenes may carry it
// and nothing reads it.
class TouchScrollRectExtension : public fw::Component {};

} // namespace kestal
