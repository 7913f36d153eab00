/*
 * Walks interface objects in drawing order and works out what each inherits: world transform,
 * group effect and clip. Walk starts from a canvas with whatever lies above its root, while
 * WalkSubtree starts from an object whose placement the caller supplies; both run through Walker,
 * which calls `enter` on the way down and `leave` on the way back. The placing and clipping steps
 * are separate functions, so a raycast can apply the same rules without a full walk.
 */
#include "framework/ui/UiTraversal.h"

#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/UiRect.h"

#include <algorithm>

namespace kestal::fw {

namespace {

// Looks at the object's own active flag and not its ancestors'. Within a walk that is enough,
// since nothing below an inactive object is reached.
bool Visible(const GameObject& object) {
    return object.IsActiveSelf() && !object.IsPendingDestroy() && !object.IsGone();
}

struct Walker {
    const Canvas* canvas;
    const UiTraversal::Enter& enter;
    const UiTraversal::Leave& leave;

    void Visit(GameObject& object, const Mat4& parentWorld, const CanvasGroup::Effect& above,
               const std::optional<Rect>& clipAbove) {
        if (!Visible(object)) {
            return;
        }
        VisitPlaced(object, UiTraversal::Place(object, parentWorld), CanvasGroup::Combine(above, object),
                    clipAbove);
    }

    void VisitPlaced(GameObject& object, const Mat4& world, const CanvasGroup::Effect& groups,
                     const std::optional<Rect>& clipAbove) {
        const UiNode node{object, world, groups, clipAbove};
        // Returning false skips `leave` for this object as well as its children, so a visitor that
        // opens something in `enter` must not count on `leave` to close it in that case.
        if (!enter(node)) {
            return;
        }
        const std::optional<Rect> clip = UiTraversal::ClipBelow(canvas, object, world, clipAbove);
        // `leave` is given the clip that held for the children, this object's own mask included,
        // whereas `enter` saw the one from above.
        const UiNode inner{object, world, groups, clip};
        // Children may be added while a visitor runs (a handler spawning a
        // token); walk by index so that is safe.
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(*object.Child(i), world, groups, clip);
        }
        if (leave) {
            leave(inner);
        }
    }
};

} // namespace

void UiTraversal::Walk(Canvas& canvas, const Enter& enter, const Leave& leave) {
    Walker walker{&canvas, enter, leave};
    GameObject& root = canvas.Owner();
    walker.Visit(root, RootParentWorld(canvas), GroupsAboveRoot(canvas), std::nullopt);
}

// The root's world transform is its ancestors' part times its own local one, so multiplying by the
// inverse of the local one leaves the ancestors' part. Visit then applies the local transform
// again through Place.
Mat4 UiTraversal::RootParentWorld(const Canvas& canvas) {
    const UiRect* rootRect = canvas.Owner().Get<UiRect>();
    // A root canvas below plain (non-interface) objects starts from them.
    return rootRect ? rootRect->LocalToWorld() * rootRect->LocalToParent().InverseAffine() : Mat4();
}

CanvasGroup::Effect UiTraversal::GroupsAboveRoot(const Canvas& canvas) {
    const GameObject* parent = canvas.Owner().Parent();
    return parent ? CanvasGroup::On(*parent) : CanvasGroup::Effect{};
}

void UiTraversal::WalkSubtree(const Canvas* canvas, GameObject& root, const Mat4& rootWorld,
                              const CanvasGroup::Effect& rootGroups, const Enter& enter, const Leave& leave) {
    if (Visible(root)) {
        Walker{canvas, enter, leave}.VisitPlaced(root, rootWorld, rootGroups, std::nullopt);
    }
}

Mat4 UiTraversal::Place(const GameObject& object, const Mat4& parentWorld) {
    const UiRect* rect = object.Get<UiRect>();
    return rect ? parentWorld * rect->LocalToParent() : parentWorld;
}

// A mask clips by the upright screen box around its rectangle, even when it is turned. A disabled
// mask, or one without a rectangle, hands on the clip from above unchanged.
std::optional<Rect> UiTraversal::ClipBelow(const Canvas* canvas, const GameObject& object, const Mat4& world,
                                           const std::optional<Rect>& clipAbove) {
    const RectMask* mask = object.Get<RectMask>();
    const UiRect* rect = object.Get<UiRect>();
    if (!mask || !mask->Enabled() || !rect) {
        return clipAbove;
    }
    const Rect bounds = ScreenBounds(canvas, world, rect->GetRect());
    std::optional<Rect> clip =
        clipAbove ? Rect::MinMax({std::max(bounds.x, clipAbove->x), std::max(bounds.y, clipAbove->y)},
                                 {std::min(bounds.Max().x, clipAbove->Max().x),
                                  std::min(bounds.Max().y, clipAbove->Max().y)})
                  : bounds;
    // Clips that don't overlap give a negative size: 120 to 150 within 0 to 100 runs from 120 to
    // 100. That becomes an empty rectangle and not nullopt, which would mean no clipping at all.
    if (clip->width < 0 || clip->height < 0) {
        clip = Rect(bounds.x, bounds.y, 0, 0);
    }
    return clip;
}

Rect UiTraversal::ScreenBounds(const Canvas* canvas, const Mat4& world, const Rect& local) {
    // The limits start inside out so that the first corner sets both. All four corners are needed,
    // because under a rotation any of them may be the outermost.
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
    for (const Vec2 corner :
         {local.Min(), Vec2{local.x, local.Max().y}, local.Max(), Vec2{local.Max().x, local.y}}) {
        const Vec3 point = world.TransformPoint(corner);
        const Vec2 screen = canvas ? canvas->WorldToScreen(point) : point.XY();
        min = {std::min(min.x, screen.x), std::min(min.y, screen.y)};
        max = {std::max(max.x, screen.x), std::max(max.y, screen.y)};
    }
    return Rect::MinMax(min, max);
}

} // namespace kestal::fw
