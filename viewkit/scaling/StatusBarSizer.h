#pragma once

#include "viewkit/scaling/EdgeSizer.h"

namespace kestal {

// The status bar: its left edge moves right, away from a cut-out on the left, and by less for one on the
// right.
class StatusBarSizer : public EdgeSizer {
public:
    StatusBarSizer() : EdgeSizer({Edge::Left, 0.7f, 0.5f}) {}
};

} // namespace kestal
