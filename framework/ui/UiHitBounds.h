#pragma once

#include "framework/gfx/Mat4.h"
#include "framework/gfx/Vec3.h"
#include "framework/ui/Canvas.h"

#include <cstddef>
#include <vector>

namespace kestal::fw {

class GameObject;

// Where the objects of each canvas are, kept between raycasts, so that a
// raycast on a table of hundreds of cards looks only inside the few boxes
// its ray passes through instead of placing every object again.
//
// A canvas's objects are kept in the order UiTraversal walks them, each
// with its world transform and the world box around the rectangles of
// every graphic on it and below it. The box holds every graphic, enabled or
// not, a raycast target or not, whatever its groups and masks say: it only
// has to hold every point that could be hit, and what can be switched
// without the hierarchy knowing stays out of what the box depends on.
//
// What is kept is dropped when the hierarchy changes (objects made,
// destroyed, moved to another parent, activated or deactivated, components
// added or removed), for a canvas when its root is placed or sized
// differently (the screen, the canvas's scale), and for an object and
// everything below it when its rectangle changes (its rectangle tells).
class UiHitBounds {
public:
    struct Box {
        Vec3 min{1e30f, 1e30f, 1e30f};
        Vec3 max{-1e30f, -1e30f, -1e30f};

        bool Empty() const { return min.x > max.x; }
        void Add(Vec3 point);
        void Add(const Box& other);
        // Whether the ray's line passes through the box, grown a little so
        // that rounding never loses a hit on its edge.
        bool Meets(const Canvas::Ray& ray) const;
    };

    static constexpr std::size_t NoParent = static_cast<std::size_t>(-1);

    struct Node {
        GameObject* object;
        std::size_t parent;
        // One past the last node below it.
        std::size_t end;
        Mat4 world;
        Box box;
        // Its rectangle changed: it and everything below it are placed
        // again.
        bool moved = false;
        // Something below it moved.
        bool movedBelow = false;
    };

    // The canvas's objects in walking order, brought up to date; the first
    // is the canvas's own.
    static const std::vector<Node>& Of(Canvas& canvas);
    // Told by a rectangle whose place, size, turn or scale changed.
    static void Moved(const GameObject& object);
};

} // namespace kestal::fw
