#pragma once

#include "viewkit/scaling/EdgeSizer.h"

namespace kestal {

// The main menu's buttons: their right edge moves in from a cut-out on either side.
class MenuButtonsSizer : public EdgeSizer {
public:
    MenuButtonsSizer() : EdgeSizer({Edge::Right, -0.4f, -0.7f}) {}
};

} // namespace kestal
