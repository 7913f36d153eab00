#pragma once

#include "framework/gfx/Mat4.h"
#include "framework/gfx/Rect.h"
#include "framework/ui/CanvasGroup.h"

#include <functional>
#include <optional>

namespace kestal::fw {

class Canvas;
class GameObject;

// One object met while walking a canvas in drawing order.
struct UiNode {
    GameObject& object;
    const Mat4& world;
    const CanvasGroup::Effect& groups;
    // The screen area that clips this object (masks above it), if any.
    const std::optional<Rect>& clip;
};

// Walks a canvas depth first in drawing order (parents before children,
// later siblings after), over active objects not waiting to be destroyed,
// keeping world transforms, group effects and mask clips as it goes.
struct UiTraversal {
    // `enter` returns false to skip the object's children; `leave` runs
    // after them.
    static void Walk(Canvas& canvas, const std::function<bool(const UiNode&)>& enter,
                     const std::function<void(const UiNode&)>& leave = nullptr);
    // The screen bounding box of an object's rectangle under a world transform.
    static Rect ScreenBounds(const Canvas& canvas, const Mat4& world, const Rect& local);
};

} // namespace kestal::fw
