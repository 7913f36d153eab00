#pragma once

#include "framework/gfx/TextLayout.h"
#include "framework/ui/LayoutGroup.h"

namespace kestal::fw {

// Children in a row (horizontal) or a column (vertical), in sibling order,
// each at its preferred size along the row; spare room goes to children
// that are flexible, or to all of them when expansion is forced.
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool horizontal) : _horizontal(horizontal) {}

    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    HorizontalAlign childAlignH = HorizontalAlign::Left;
    VerticalAlign childAlignV = VerticalAlign::Top;

    Vec2 PreferredSize() override;
    void Arrange() override;

private:
    bool _horizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace kestal::fw
