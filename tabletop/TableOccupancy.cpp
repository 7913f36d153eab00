/*
 * Tells whether a rectangle overlaps any of the taken ones given at construction, testing only
 * those nearby. The constructor lays a grid over their joint bounds and lists in each cell the
 * indices of the rectangles reaching it. Overlaps then runs the exact test on the lists under the
 * queried rectangle. Both go through CellsUnder, so an overlapping pair shares a cell.
 */
#include "tabletop/TableOccupancy.h"

#include <algorithm>
#include <cmath>

namespace kestal {

TableOccupancy::TableOccupancy(const std::vector<fw::Rect>& taken) : _taken(taken) {
    if (_taken.empty())
        return;
    fw::Vec2 min = _taken.front().Min();
    fw::Vec2 max = _taken.front().Max();
    for (const fw::Rect& rect : _taken) {
        min = {std::min(min.x, rect.x), std::min(min.y, rect.y)};
        max = {std::max(max.x, rect.Max().x), std::max(max.y, rect.Max().y)};
    }
    _bounds = fw::Rect::MinMax(min, max);
    // A token thrown far off the table must not make a grid of millions of cells.
    constexpr int MostCellsAcross = 64;
    // At the cap the cells grow instead. CellsUnder divides the bounds by these counts, so both
    // must be set before the loop below.
    _columns = std::clamp(static_cast<int>(std::ceil(_bounds.width / CellSize)), 1, MostCellsAcross);
    _rows = std::clamp(static_cast<int>(std::ceil(_bounds.height / CellSize)), 1, MostCellsAcross);
    _cells.resize(static_cast<std::size_t>(_columns * _rows));
    for (int index = 0; index < static_cast<int>(_taken.size()); ++index) {
        const CellRange range = CellsUnder(_taken[static_cast<std::size_t>(index)]);
        for (int row = range.firstRow; row <= range.lastRow; ++row)
            for (int column = range.firstColumn; column <= range.lastColumn; ++column)
                _cells[static_cast<std::size_t>(row * _columns + column)].push_back(index);
    }
}

TableOccupancy::CellRange TableOccupancy::CellsUnder(const fw::Rect& rect) const {
    const float cellWidth = _bounds.width / static_cast<float>(_columns);
    const float cellHeight = _bounds.height / static_cast<float>(_rows);
    const auto cell = [](float offset, float size, int count) {
        // With cells 10 wide, offsets 12 and 25 give columns 1 and 2; bounds of no width put
        // everything in column 0.
        const float index = size > 0 ? std::floor(offset / size) : 0.0f;
        return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(count - 1)));
    };
    CellRange range{cell(rect.x - _bounds.x, cellWidth, _columns),
                    cell(rect.Max().x - _bounds.x, cellWidth, _columns),
                    cell(rect.y - _bounds.y, cellHeight, _rows),
                    cell(rect.Max().y - _bounds.y, cellHeight, _rows), false};
    // Clamping gives even a rectangle far outside some edge cells, so being outside needs its own
    // flag.
    range.empty = !(rect.x <= _bounds.Max().x && rect.Max().x >= _bounds.x && rect.y <= _bounds.Max().y &&
                    rect.Max().y >= _bounds.y);
    return range;
}

bool TableOccupancy::Overlaps(const fw::Rect& rect) const {
    if (_taken.empty())
        return false;
    const CellRange range = CellsUnder(rect);
    if (range.empty)
        return false;
    // A rectangle listed in several cells may be tested twice, which cannot change the answer.
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            for (const int index : _cells[static_cast<std::size_t>(row * _columns + column)])
                if (rect.Overlaps(_taken[static_cast<std::size_t>(index)]))
                    return true;
    return false;
}

} // namespace kestal
