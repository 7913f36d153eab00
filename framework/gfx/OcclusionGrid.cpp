/*
 * Tracks which tiles of an output are hidden by opaque boxes and splits a box into the parts still
 * visible. Boxes are first cut to the output, then turned into ranges of tile columns and rows.
 * Uncovered reads the tile flags that earlier Cover calls set, so the order of calls decides the
 * answer: a picture must ask before it adds its own box, or it would hide itself. Flags are set
 * and not cleared, so a new walk needs a new grid.
 */
#include "framework/gfx/OcclusionGrid.h"

#include <algorithm>

namespace kestal::fw {

// Boxes that do not meet give a width or height of 0, not a negative one, so Empty holds for the
// result.
PixelBox PixelBox::Intersect(const PixelBox& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Tile counts round up so that a partial tile at the edge gets a flag: width 20 with tile 8 gives
// (20 + 7) / 8 = 3 columns, the last one 4 pixels wide. Negative sizes become 0 and the tile at
// least 1, which keeps the divisions valid.
OcclusionGrid::OcclusionGrid(int width, int height, int tile)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _tile(std::max(tile, 1)),
      _columns((_width + _tile - 1) / _tile), _rows((_height + _tile - 1) / _tile),
      _covered(static_cast<std::size_t>(_columns) * _rows, false) {}

std::vector<PixelBox> OcclusionGrid::Uncovered(const PixelBox& box) const {
    const PixelBox inside = box.Intersect({0, 0, _width, _height});
    if (inside.Empty()) {
        // Off the output: nothing of it is hidden by what is on it.
        return box.Empty() ? std::vector<PixelBox>{} : std::vector<PixelBox>{box};
    }
    const int firstColumn = inside.x / _tile;
    // The last pixel decides the last tile: x 0 and width 16 end in column 15 / 8 = 1, while 16 /
    // 8 would take in a column the box does not touch.
    const int lastColumn = (inside.x + inside.width - 1) / _tile;
    const int firstRow = inside.y / _tile;
    const int lastRow = (inside.y + inside.height - 1) / _tile;
    // Runs of uncovered tiles per tile row; a run goes on downwards while
    // the rows below have the same run, so a box is found whole.
    std::vector<PixelBox> open;
    std::vector<PixelBox> done;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::vector<PixelBox> runs;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (Covered(column, row)) {
                continue;
            }
            const int start = column;
            while (column + 1 <= lastColumn && !Covered(column + 1, row)) {
                ++column;
            }
            runs.push_back(
                PixelBox{start * _tile, row * _tile, (column - start + 1) * _tile, _tile}.Intersect(inside));
        }
        std::vector<PixelBox> next;
        for (PixelBox& run : runs) {
            // A run joins a box from the row above just when left edge and width are equal and the
            // box ends where the run starts. Other shapes start a new box, so the results do not
            // overlap.
            auto same = std::find_if(open.begin(), open.end(), [&](const PixelBox& openBox) {
                return openBox.x == run.x && openBox.width == run.width &&
                       openBox.y + openBox.height == run.y;
            });
            if (same != open.end()) {
                same->height += run.height;
                next.push_back(*same);
                // The grown copy is already in next; the zero width makes the old one empty, so
                // the loop below does not report it as finished too.
                same->width = 0;
            } else {
                next.push_back(run);
            }
        }
        for (const PixelBox& o : open) {
            if (!o.Empty()) {
                done.push_back(o);
            }
        }
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    // What lies past the output's edges is not hidden either.
    if (inside != box) {
        const int right = box.x + box.width;
        const int bottom = box.y + box.height;
        const int insideRight = inside.x + inside.width;
        const int insideBottom = inside.y + inside.height;
        // The bands above and below take the full width and the side pieces just the inner height,
        // so corners are not given twice. Box {-5, -3, 20, 10} on a large output gives {-5, -3,
        // 20, 3} above and {-5, 0, 5, 7} at the left; the other two are empty.
        for (const PixelBox& outside :
             {PixelBox{box.x, box.y, box.width, inside.y - box.y},
              PixelBox{box.x, insideBottom, box.width, bottom - insideBottom},
              PixelBox{box.x, inside.y, inside.x - box.x, inside.height},
              PixelBox{insideRight, inside.y, right - insideRight, inside.height}}) {
            if (!outside.Empty()) {
                done.push_back(outside);
            }
        }
    }
    return done;
}

void OcclusionGrid::Cover(const PixelBox& box) {
    const PixelBox inside = box.Intersect({0, 0, _width, _height});
    if (inside.Empty()) {
        return;
    }
    // Only tiles whose whole area lies in the box.
    const int firstColumn = (inside.x + _tile - 1) / _tile;
    const int firstRow = (inside.y + _tile - 1) / _tile;
    const int endColumn = (inside.x + inside.width) / _tile;
    const int endRow = (inside.y + inside.height) / _tile;
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            _covered[static_cast<std::size_t>(row) * _columns + column] = true;
        }
    }
    // The last column and row may be cut short by the output's edge.
    if (inside.x + inside.width == _width && endColumn < _columns) {
        for (int row = firstRow; row < endRow; ++row) {
            _covered[static_cast<std::size_t>(row) * _columns + endColumn] = true;
        }
    }
    if (inside.y + inside.height == _height && endRow < _rows) {
        for (int column = firstColumn; column < endColumn; ++column) {
            _covered[static_cast<std::size_t>(endRow) * _columns + column] = true;
        }
    }
}

} // namespace kestal::fw
