#pragma once

#include <vector>

namespace kestal::fw {

// A box of whole output pixels, x right and y down from the top-left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    PixelBox Intersect(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

// What is still visible of pictures drawn back to front once the opaque
// parts of those drawn after them are known: walked front to back, each
// picture asks which parts of its box no opaque part in front covers, then
// adds its own opaque part. Coverage is kept in square tiles, and a tile
// counts as covered only when an opaque part covers all of it, so what is
// reported hidden is really hidden.
class OcclusionGrid {
public:
    OcclusionGrid(int width, int height, int tile = 8);

    // The parts of the box not covered yet, as boxes inside it.
    std::vector<PixelBox> Uncovered(const PixelBox& box) const;
    // Marks the tiles wholly inside the box covered.
    void Cover(const PixelBox& box);

private:
    bool Covered(int column, int row) const {
        return _covered[static_cast<std::size_t>(row) * _columns + column];
    }

    int _width;
    int _height;
    int _tile;
    int _columns;
    int _rows;
    std::vector<bool> _covered;
};

} // namespace kestal::fw
