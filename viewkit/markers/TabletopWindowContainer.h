#pragma once

#include "framework/Component.h"

namespace kestal {

// Marks the element that holds the situation windows, so the interface
// scaler can find it and lay them out for the interface size.
class TabletopWindowContainer : public fw::Component {};

} // namespace kestal
