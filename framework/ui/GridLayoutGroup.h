#pragma once

#include "framework/ui/LayoutGroup.h"

namespace kestal::fw {

// Children in cells of one size, row by row from the top-left; a fixed
// column count, or as many columns as fit the width when it is 0.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    int columns = 0;

    Vec2 PreferredSize() override;
    void Arrange() override;

private:
    int ColumnCount(std::size_t children) const;
};

} // namespace kestal::fw
