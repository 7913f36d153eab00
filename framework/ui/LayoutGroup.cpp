/*
 * Walks a subtree to lay out its groups, and turns top-left boxes into anchored rectangles.
 */
#include "framework/ui/LayoutGroup.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

namespace kestal::fw {

void LayoutGroup::RebuildNow(UiRect& root) {
    GameObject& object = root.Owner();
    // Children come first, so a group reads sizes that the groups below it have already set.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (UiRect* child = object.Child(i)->Get<UiRect>(); child && object.Child(i)->IsActiveSelf()) {
            RebuildNow(*child);
        }
    }
    for (const auto& component : object.Components()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->Enabled()) {
            group->Arrange();
        }
    }
}

void LayoutGroup::PlaceChild(UiRect& child, Vec2 topLeft, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vec2 pivot = child.Pivot();
    // Box (10, 20) sized 100 by 40 with a centred pivot gives (60, -40).
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1.0f - pivot.y)});
}

} // namespace kestal::fw
