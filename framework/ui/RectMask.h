#pragma once

#include "framework/Component.h"

namespace kestal::fw {

// Clips everything below its object to its rectangle on screen (the
// viewport of a scroll view), for drawing and for the pointer alike.
class RectMask : public Component {};

} // namespace kestal::fw
