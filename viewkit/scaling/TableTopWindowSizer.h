#pragma once

#include "viewkit/scaling/EdgeSizer.h"

namespace kestal {

// The table's window strip: its left edge moves well clear of a cut-out on the left; on the right it has
// room.
class TableTopWindowSizer : public EdgeSizer {
public:
    TableTopWindowSizer() : EdgeSizer({Edge::Left, 1.5f, 0.0f}) {}
};

} // namespace kestal
