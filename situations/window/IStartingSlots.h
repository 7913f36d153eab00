#pragma once

#include "content/model/Context.h"
#include "situations/window/IWindowSlots.h"

namespace kestal {

// The starting slots of a situation window: the primary slot and the child
// slots its card opens, laid out in a grid.
class IStartingSlots : public IWindowSlots {
public:
    // Every slot to its place in the grid.
    virtual void ArrangeSlots() = 0;
    // The grid's slots per row for the window's current width.
    virtual void SetGridNumPerRow() = 0;
    // Child slots whose parent slot lost its card go (the recipe took it).
    virtual void RemoveAnyChildSlotsWithEmptyParent(Context context) = 0;
};

} // namespace kestal
