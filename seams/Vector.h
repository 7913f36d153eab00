#pragma once

namespace kestal {

// Positions the rules pass to the views, in the table container's own coordinates.
struct TablePosition2 {
    float x = 0;
    float y = 0;
    bool operator==(const TablePosition2&) const = default;
};

struct TablePosition3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const TablePosition3&) const = default;
};

} // namespace kestal
