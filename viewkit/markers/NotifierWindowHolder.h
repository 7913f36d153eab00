#pragma once

#include "framework/Component.h"

namespace kestal {

// Marks the element that holds the details windows, so the interface scaler
// can find them and size their descriptions for the interface size.
class NotifierWindowHolder : public fw::Component {};

} // namespace kestal
