/*
 * Lays out the children that take part in layout as a grid of equal cells. PreferredSize and
 * Arrange both gather the cells in child order and ask ColumnCount for the row length, so the size
 * asked for and the placing follow the same rule.
 */
#include "framework/ui/GridLayoutGroup.h"

#include "framework/GameObject.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestal::fw {

namespace {
std::vector<UiRect*> Cells(GameObject& owner) {
    std::vector<UiRect*> cells;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        if (LayoutElement::TakesPart(*owner.Child(i))) {
            cells.push_back(owner.Child(i)->Get<UiRect>());
        }
    }
    return cells;
}
} // namespace

int GridLayoutGroup::ColumnCount(std::size_t children) const {
    if (columns > 0) {
        return columns;
    }
    const UiRect* own = Get<UiRect>();
    // Without a rectangle the width counts as 0, and the clamp below still gives one column.
    const float width = own ? own->Size().x - padding.left - padding.right : 0.0f;
    // The last column needs no spacing after it, so one spacing is added to the width: 320 units
    // with cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    const int fit =
        static_cast<int>(std::floor((width + cellSpacing.x) / std::max(cellSize.x + cellSpacing.x, 1e-3f)));
    // At least 1, because callers divide by the result.
    return std::clamp(fit, 1, static_cast<int>(std::max<std::size_t>(children, 1)));
}

Vec2 GridLayoutGroup::PreferredSize() {
    const std::size_t count = Cells(Owner()).size();
    const int perRow = ColumnCount(count);
    // Rounds up: 7 cells at 3 per row give 9 / 3 = 3 rows, and no cells give 0.
    const int rows = static_cast<int>((count + perRow - 1) / perRow);
    // A fixed column count may exceed the cells there are; only the columns in use add width.
    const int shown = static_cast<int>(std::min<std::size_t>(count, perRow));
    return {padding.left + padding.right + shown * cellSize.x + std::max(0, shown - 1) * cellSpacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
}

void GridLayoutGroup::Arrange() {
    const std::vector<UiRect*> cells = Cells(Owner());
    const int perRow = ColumnCount(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cell 4 at 3 per row lands in column 1, row 1.
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        PlaceChild(*cells[i],
                   {padding.left + column * (cellSize.x + cellSpacing.x),
                    padding.top + row * (cellSize.y + cellSpacing.y)},
                   cellSize);
    }
}

} // namespace kestal::fw
