#pragma once

#include "framework/gfx/Rect.h"

#include <vector>

namespace kestal {

class DraggableToken;

// The places taken on the table at one moment, for the searches of one
// placement: the rectangles of the tokens that block, filed in a coarse grid
// of cells so that a candidate is tested only against its neighbours. A
// search tries a few hundred candidates against every token, so a crowded
// table would otherwise cost a frame.
class TableOccupancy {
public:
    // Side of a grid cell, in table units: about one card.
    static constexpr float CellSize = 200.0f;

    explicit TableOccupancy(const std::vector<fw::Rect>& taken);

    // Whether any taken rectangle overlaps this one (strictly: touching edges
    // do not count).
    bool Overlaps(const fw::Rect& rect) const;
    bool Empty() const { return _taken.empty(); }

private:
    struct CellRange {
        int firstColumn, lastColumn, firstRow, lastRow;
        bool empty;
    };
    CellRange CellsUnder(const fw::Rect& rect) const;

    std::vector<fw::Rect> _taken;
    fw::Rect _bounds;
    int _columns = 0;
    int _rows = 0;
    // Per cell, the indices of the rectangles that reach into it.
    std::vector<std::vector<int>> _cells;
};

} // namespace kestal
