/*
 * Keeps, for each canvas, a flat list of its objects with their world matrices and a box around
 * the graphics of each subtree, which Box::Meets can test against a ray. Moved only marks nodes;
 * the work waits for the next call of Of. That call drops everything if the world's structure
 * changed, gathers the canvas again if its root was placed or sized differently, and otherwise
 * updates just the marked branches. Parents come before their children in the list, and `end` is
 * the index just past a node's subtree. All canvases share one static state.
 */
#include "framework/ui/UiHitBounds.h"

#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiTraversal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kestal::fw {

namespace {

using Node = UiHitBounds::Node;
using Box = UiHitBounds::Box;

struct CanvasNodes {
    std::vector<Node> nodes;
    // How the root was placed and sized when the nodes were gathered: the
    // screen's size and the canvas's scale reach it without telling.
    Mat4 rootWorld;
    Rect rootRect;
    bool gathered = false;
};

// An index, not a node pointer, because the vector can reallocate while it is being filled. The
// canvas pointer holds because an unordered_map does not move its elements when it rehashes.
struct Place {
    CanvasNodes* canvas;
    std::size_t index;
};

struct HitBoundsState {
    std::uint64_t structureVersion = 0;
    std::unordered_map<const Canvas*, CanvasNodes> canvases;
    std::unordered_map<const GameObject*, Place> places;
};

HitBoundsState& State() {
    static HitBoundsState state;
    return state;
}

bool HasGraphic(const GameObject& object) {
    const auto& components = object.Components();
    return std::any_of(components.begin(), components.end(), [](const std::shared_ptr<Component>& component) {
        return dynamic_cast<const Graphic*>(component.get()) != nullptr;
    });
}

// The box of the object's own graphics and of everything below it.
Box BoxOf(const std::vector<Node>& nodes, std::size_t index) {
    const Node& node = nodes[index];
    Box box;
    const UiRect* rect = node.object->Get<UiRect>();
    // An object without a rectangle or a graphic adds nothing of its own but still carries the box
    // of its children.
    if (rect && HasGraphic(*node.object)) {
        const Rect local = rect->GetRect();
        // All four corners are needed: once rotated, two opposite ones no longer give the
        // extremes.
        for (const Vec2 corner :
             {local.Min(), Vec2{local.x, local.Max().y}, local.Max(), Vec2{local.Max().x, local.y}}) {
            box.Add(node.world.TransformPoint(corner));
        }
    }
    // Jumping to `end` visits direct children only. With children at 1 (end 3) and 3 (end 4) below
    // node 0, the loop takes 1, then 3, and stops at 4. Their boxes must already be up to date.
    for (std::size_t child = index + 1; child < node.end; child = nodes[child].end) {
        box.Add(nodes[child].box);
    }
    return box;
}

void Gather(Canvas& canvas, CanvasNodes& kept, HitBoundsState& state) {
    std::vector<Node>& nodes = kept.nodes;
    nodes.clear();
    // The indices of the nodes entered but not yet left; the last one is the parent of the next
    // node.
    std::vector<std::size_t> open;
    UiTraversal::Walk(
        canvas,
        [&](const UiNode& node) {
            const std::size_t index = nodes.size();
            // The end and the box are provisional here and get their real values when the walk
            // leaves the node.
            nodes.push_back(Node{&node.object, open.empty() ? UiHitBounds::NoParent : open.back(), index + 1,
                                 node.world, Box{}});
            state.places[&node.object] = Place{&kept, index};
            open.push_back(index);
            return true;
        },
        [&](const UiNode&) {
            // By now the whole subtree is in the list with its boxes made, so the size is one past
            // its last node. The end has to be set first, since BoxOf reads it.
            const std::size_t index = open.back();
            open.pop_back();
            nodes[index].end = nodes.size();
            nodes[index].box = BoxOf(nodes, index);
        });
    kept.gathered = true;
}

// Places again what moved below a node placed in `parentWorld`, and
// everything below it when `force` or the node itself moved.
void Update(std::vector<Node>& nodes, std::size_t index, const Mat4& parentWorld, bool force) {
    Node& node = nodes[index];
    // A child's matrix builds on its parent's, so one moved node forces everything below it.
    force = force || node.moved;
    if (!force && !node.movedBelow) {
        return;
    }
    // With only movedBelow set, the node's own matrix still holds and just its box needs making
    // again.
    if (force) {
        node.world = UiTraversal::Place(*node.object, parentWorld);
    }
    node.moved = false;
    node.movedBelow = false;
    for (std::size_t child = index + 1; child < node.end; child = nodes[child].end) {
        Update(nodes, child, node.world, force);
    }
    // Comes after the children, whose boxes it merges.
    node.box = BoxOf(nodes, index);
}

} // namespace

void UiHitBounds::Box::Add(Vec3 point) {
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

void UiHitBounds::Box::Add(const Box& other) {
    if (!other.Empty()) {
        Add(other.min);
        Add(other.max);
    }
}

bool UiHitBounds::Box::Meets(const Canvas::Ray& ray) const {
    if (Empty()) {
        return false;
    }
    const std::array<float, 3> origin{ray.origin.x, ray.origin.y, ray.origin.z};
    const std::array<float, 3> direction{ray.direction.x, ray.direction.y, ray.direction.z};
    const std::array<float, 3> low{min.x, min.y, min.z};
    const std::array<float, 3> high{max.x, max.y, max.z};
    // The range of distances along the line that lies inside the box on every axis so far. Each
    // axis narrows it, and once it is empty the ray misses.
    float enters = -std::numeric_limits<float>::infinity();
    float leaves = std::numeric_limits<float>::infinity();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Far more than a float's rounding at these magnitudes, far less
        // than anything a finger could tell apart.
        const float margin = 1e-3f + 1e-4f * (std::abs(low[axis]) + std::abs(high[axis]));
        const float from = low[axis] - margin;
        const float to = high[axis] + margin;
        // Nearly parallel to this pair of faces: the division would blow up, so the origin alone
        // decides whether the ray runs between them.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < from || origin[axis] > to) {
                return false;
            }
            continue;
        }
        float first = (from - origin[axis]) / direction[axis];
        float second = (to - origin[axis]) / direction[axis];
        // A negative direction meets the high face first.
        if (first > second) {
            std::swap(first, second);
        }
        enters = std::max(enters, first);
        leaves = std::min(leaves, second);
        if (enters > leaves) {
            return false;
        }
    }
    return true;
}

const std::vector<Node>& UiHitBounds::Of(Canvas& canvas) {
    HitBoundsState& state = State();
    // Has to come first: the maps and nodes hold raw pointers to objects that a structure change
    // may have removed. Both maps go together because places point into canvases.
    if (state.structureVersion != World::StructureVersion()) {
        state.canvases.clear();
        state.places.clear();
        state.structureVersion = World::StructureVersion();
    }
    CanvasNodes& kept = state.canvases[&canvas];
    const GameObject& root = canvas.Owner();
    const UiRect* rootRect = root.Get<UiRect>();
    const Mat4 rootWorld = UiTraversal::Place(root, UiTraversal::RootParentWorld(canvas));
    const Rect rootArea = rootRect ? rootRect->GetRect() : Rect();
    if (!kept.gathered || rootWorld.m != kept.rootWorld.m || rootArea != kept.rootRect) {
        kept.rootWorld = rootWorld;
        kept.rootRect = rootArea;
        Gather(canvas, kept, state);
    } else if (!kept.nodes.empty()) {
        Update(kept.nodes, 0, UiTraversal::RootParentWorld(canvas), false);
    }
    // This is the kept list itself, which later calls change in place.
    return kept.nodes;
}

void UiHitBounds::Moved(const GameObject& object) {
    HitBoundsState& state = State();
    // The next call of Of discards all nodes anyway, so there is nothing worth marking.
    if (state.structureVersion != World::StructureVersion()) {
        return;
    }
    const auto found = state.places.find(&object);
    if (found == state.places.end()) {
        return;
    }
    std::vector<Node>& nodes = found->second.canvas->nodes;
    std::size_t index = found->second.index;
    nodes[index].moved = true;
    // Stops at the first ancestor already marked, since the walk that marked it also took care of
    // those above. Update relies on this unbroken chain from the root to reach the moved node.
    for (index = nodes[index].parent; index != NoParent && !nodes[index].movedBelow;
         index = nodes[index].parent) {
        nodes[index].movedBelow = true;
    }
}

} // namespace kestal::fw
