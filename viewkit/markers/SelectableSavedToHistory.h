#pragma once

#include "framework/Component.h"

namespace kestal {

// Marks a selectable whose selection is remembered, so that closing what it
// opened can select it again.
class SelectableSavedToHistory : public fw::Component {};

} // namespace kestal
