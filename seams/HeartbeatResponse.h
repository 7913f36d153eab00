#pragma once

#include "seams/TokenAndSlot.h"

#include <vector>

namespace kestal {

// The greedy slots one beat of a situation found empty.
struct HeartbeatResponse {
    std::vector<TokenAndSlot> SlotsToFill;
};

} // namespace kestal
