#pragma once

#include "viewkit/scaling/EdgeSizer.h"

namespace kestal {

// The details windows: their right edge moves in from a cut-out on the right; on the left they have room.
class NotificationWindowSizer : public EdgeSizer {
public:
    NotificationWindowSizer() : EdgeSizer({Edge::Right, 0.0f, -0.7f}) {}
};

} // namespace kestal
