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
    // Where a canvas's root starts from: the world transform and the group
    // effect of what lies above it.
    static Mat4 RootParentWorld(const Canvas& canvas);
    static CanvasGroup::Effect GroupsAboveRoot(const Canvas& canvas);
    // The world transform of an object below a parent placed by
    // `parentWorld` (an object without a rectangle sits where its parent
    // does).
    static Mat4 Place(const GameObject& object, const Mat4& parentWorld);
    // The screen area that clips this object (masks above it), if any.
    const std::optional<Rect>& clip;
};

// Walks a canvas depth first in drawing order (parents before children,
// later siblings after), over active objects not waiting to be destroyed,
// keeping world transforms, group effects and mask clips as it goes.
struct UiTraversal {
    using Enter = std::function<bool(const UiNode&)>;
    using Leave = std::function<void(const UiNode&)>;

    // `enter` returns false to skip the object's children; `leave` runs
    // after them.
    static void Walk(Canvas& canvas, const Enter& enter, const Leave& leave = nullptr);
    // Walks one object and everything below it as Walk does, the object
    // placed by `rootWorld` with `rootGroups` as its whole group effect.
    // Points are put on screen through the canvas or, with none, taken to
    // be output pixels already (a picture drawn offscreen).
    static void WalkSubtree(const Canvas* canvas, GameObject& root, const Mat4& rootWorld,
                            const CanvasGroup::Effect& rootGroups, const Enter& enter,
                            const Leave& leave = nullptr);
    // Where a canvas's root starts from: the world transform and the group
    // effect of what lies above it.
    static Mat4 RootParentWorld(const Canvas& canvas);
    static CanvasGroup::Effect GroupsAboveRoot(const Canvas& canvas);
    // The world transform of an object below a parent placed by
    // `parentWorld` (an object without a rectangle sits where its parent
    // does).
    static Mat4 Place(const GameObject& object, const Mat4& parentWorld);
    // The screen area that clips what lies below an object placed by
    // `world`: its own mask's, within the clip above it.
    static std::optional<Rect> ClipBelow(const Canvas* canvas, const GameObject& object, const Mat4& world,
                                         const std::optional<Rect>& clipAbove);
    // The screen bounding box of an object's rectangle under a world
    // transform (through the canvas, or output pixels without one).
    static Rect ScreenBounds(const Canvas* canvas, const Mat4& world, const Rect& local);
};

} // namespace kestal::fw
