#pragma once

#include "framework/Component.h"
#include "framework/gfx/Vec2.h"

namespace kestal::fw {

class GameObject;
class UiRect;

// Arranges its children's rectangles. Groups lay themselves out late in
// every frame, inner groups first; RebuildNow does it at once for code that
// reads the result in the same frame.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0.0f;

    // The size the group wants for its children as laid out.
    virtual Vec2 PreferredSize() = 0;
    // Lays out the children of this group (not of groups below it).
    virtual void Arrange() = 0;

    void OnLateUpdate() override { RebuildNow(*Get<UiRect>()); }
    // Lays out every group in a subtree, innermost first.
    static void RebuildNow(UiRect& root);

protected:
    // Puts a child's rectangle at a box given from the parent's top-left
    // corner (x right, y down).
    static void PlaceChild(UiRect& child, Vec2 topLeft, Vec2 size);
};

} // namespace kestal::fw
