/*
 * Works out where a rectangle lies from its anchors, pivot, size delta and parent, and tells
 * others when that changes. Sizes and transforms are computed on request by climbing the parents,
 * so a change higher up needs no copying down. Setters store through Assign, which marks composed
 * pictures and raycast boxes as out of date, and those that can alter a size then call
 * Changed(true). That walks down the tree, comparing each size with the last one announced, and
 * calls OnRectResized on the components of rectangles that differ.
 */
#include "framework/ui/UiRect.h"

#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/UiHitBounds.h"

#include <cmath>

namespace kestal::fw {

// Setting the value a field already has costs no invalidation. The field is stored before Moved
// runs, so whatever reacts to it reads the new value.
template <typename T> void UiRect::Assign(T& field, T value) {
    if (field != value) {
        field = value;
        Moved();
    }
}

void UiRect::SetAnchorMin(Vec2 anchor) {
    Assign(_anchorMin, anchor);
    Changed(true);
}

void UiRect::SetAnchorMax(Vec2 anchor) {
    Assign(_anchorMax, anchor);
    Changed(true);
}

// Both anchors are stored before the one resize walk, so no component is told of a size made from
// one new anchor and one old.
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    Assign(_anchorMin, min);
    Assign(_anchorMax, max);
    Changed(true);
}

void UiRect::SetPivot(Vec2 pivot) {
    Assign(_pivot, pivot);
    Changed(false);
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    Assign(_anchoredPosition, Vec3(position, _anchoredPosition.z));
    Changed(false);
}

void UiRect::SetAnchoredPosition3D(Vec3 position) {
    Assign(_anchoredPosition, position);
    Changed(false);
}

void UiRect::SetSizeDelta(Vec2 size) {
    Assign(_sizeDelta, size);
    Changed(true);
}

Vec2 UiRect::OffsetMin() const {
    return AnchoredPosition() - _sizeDelta.Scaled(_pivot);
}

Vec2 UiRect::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta.Scaled(Vec2{1, 1} - _pivot);
}

// Moves the lower-left corner and leaves the upper-right where it was. With pivot 0.5, size delta
// 100 and position 0, the offsets are -50 and 50; asking for -30 gives a change of 20, so the size
// delta becomes 80 and the position 10, and the offsets are -30 and 50. The change has to be taken
// before either field is written, as OffsetMin reads both.
void UiRect::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - OffsetMin();
    Assign(_sizeDelta, _sizeDelta - change);
    Assign(_anchoredPosition,
           Vec3(AnchoredPosition() + change.Scaled(Vec2{1, 1} - _pivot), _anchoredPosition.z));
    Changed(true);
}

// The mirror of SetOffsetMin: the size grows by the change, and the position shifts by the pivot's
// share of it to hold the lower-left corner still.
void UiRect::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    Assign(_sizeDelta, _sizeDelta + change);
    Assign(_anchoredPosition, Vec3(AnchoredPosition() + change.Scaled(_pivot), _anchoredPosition.z));
    Changed(true);
}

void UiRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vec2 parentSize = ParentRect() ? ParentRect()->Size() : Vec2{};
    Vec2 sizeDelta = _sizeDelta;
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    Assign(_sizeDelta, sizeDelta);
    Changed(true);
}

void UiRect::SetLocalScale(Vec3 scale) {
    Assign(_scale, scale);
    Changed(false);
}

void UiRect::SetRotation(float zDegrees, float yDegrees) {
    Assign(_rotationZ, zDegrees);
    Assign(_rotationY, yDegrees);
}

UiRect* UiRect::ParentRect() const {
    GameObject* parent = Owner().Parent();
    return parent ? parent->Get<UiRect>() : nullptr;
}

std::optional<Vec2> UiRect::RootCanvasSize() const {
    if (const Canvas* canvas = Get<Canvas>(); canvas && canvas->IsRoot()) {
        return canvas->RootSize(_sizeDelta);
    }
    return std::nullopt;
}

// A root canvas's size comes first, then the parent's size through the anchors, and at the top of
// a tree the size delta alone. The pivot is the origin, so a width of 100 with pivot 0.25 starts
// at x = -25.
Rect UiRect::GetRect() const {
    Vec2 size = _sizeDelta;
    if (const std::optional<Vec2> rootSize = RootCanvasSize()) {
        size = *rootSize;
    } else if (const UiRect* parent = ParentRect()) {
        size = SizeIn(parent->Size());
    }
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vec3 UiRect::LocalPosition() const {
    return LocalPositionIn(ParentRect());
}

// The parent is passed in so that OnParentChanged can measure against the old one. The anchor
// point lies between the two anchors at the pivot's fraction: in a parent running from -100 to
// 100, with anchors 0 and 1 and pivot 0.25, it is at -50, and an anchored position of 10 puts the
// pivot at -40.
Vec3 UiRect::LocalPositionIn(const UiRect* parent) const {
    if (!parent) {
        return _anchoredPosition;
    }
    const Rect parentRect = parent->GetRect();
    const Vec2 anchorLow = parentRect.Min() + parentRect.Size().Scaled(_anchorMin);
    const Vec2 anchorHigh = parentRect.Min() + parentRect.Size().Scaled(_anchorMax);
    return Vec3(anchorLow + (anchorHigh - anchorLow).Scaled(_pivot) + AnchoredPosition(),
                _anchoredPosition.z);
}

// The anchor point does not depend on the anchored position, so shifting that by the difference
// lands the pivot exactly on the place asked for.
void UiRect::SetLocalPosition(Vec3 position) {
    const Vec3 current = LocalPosition();
    SetAnchoredPosition3D(_anchoredPosition + (position - current));
}

Mat4 UiRect::LocalToParent() const {
    if (const Canvas* canvas = Get<Canvas>(); canvas && canvas->IsRoot()) {
        // A placement from the root canvas replaces the whole local transform, this rectangle's
        // own position, rotation and scale included.
        if (auto placement = canvas->RootPlacement()) {
            return *placement;
        }
    }
    return Mat4::Trs(LocalPosition(), _rotationY, _rotationZ, _scale);
}

// Ancestors without a rectangle are passed over and add nothing to the transform. The nearest one
// with a rectangle supplies the rest by recursion, so the cost grows with depth.
Mat4 UiRect::LocalToWorld() const {
    Mat4 world = LocalToParent();
    for (const GameObject* object = Owner().Parent(); object; object = object->Parent()) {
        if (const UiRect* rect = object->Get<UiRect>()) {
            return rect->LocalToWorld() * world;
        }
    }
    return world;
}

Vec3 UiRect::WorldPosition() const {
    return LocalToWorld().TransformPoint({});
}

void UiRect::SetWorldPosition(Vec3 world) {
    const UiRect* parent = ParentRect();
    const Vec3 local = parent ? parent->LocalToWorld().InverseAffine().TransformPoint(world) : world;
    SetLocalPosition(local);
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const Rect r = GetRect();
    const Mat4 m = LocalToWorld();
    return {m.TransformPoint({r.x, r.y}), m.TransformPoint({r.x, r.y + r.height}),
            m.TransformPoint({r.x + r.width, r.y + r.height}), m.TransformPoint({r.x + r.width, r.y})};
}

// The climb goes on to the top and keeps the last canvas found, so with nested canvases the
// outermost one is returned.
Canvas* UiRect::RootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* object = &Owner(); object; object = object->Parent()) {
        if (Canvas* canvas = object->Get<Canvas>()) {
            found = canvas;
        }
    }
    return found;
}

std::optional<Vec3> UiRect::ScreenToWorldOnPlane(Vec2 screen) const {
    const Canvas* canvas = RootCanvas();
    if (!canvas) {
        return std::nullopt;
    }
    return canvas->ScreenRay(screen).HitPlane(LocalToWorld());
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screen) const {
    auto world = ScreenToWorldOnPlane(screen);
    if (!world) {
        return std::nullopt;
    }
    return LocalToWorld().InverseAffine().TransformPoint(*world).XY();
}

Vec2 UiRect::WorldToScreen(Vec3 world) const {
    const Canvas* canvas = RootCanvas();
    return canvas ? canvas->WorldToScreen(world) : world.XY();
}

void UiRect::OnParentChanged(GameObject* oldParent, bool keepWorld) {
    if (keepWorld && oldParent) {
        // Where the pivot was on screen, seen from the new parent.
        const UiRect* before = oldParent->Get<UiRect>();
        // The owner already hangs below its new parent here, so the old place is worked out from
        // the old parent explicitly. The pivot's position is what is kept; rotation and scale stay
        // as they were relative to the parent.
        const Vec3 local = LocalPositionIn(before);
        const Vec3 world = before ? before->LocalToWorld().TransformPoint(local) : local;
        SetWorldPosition(world);
    }
    // Moved starts from the present parent, so pictures composed above the old one have to be
    // marked here.
    ComposedGroup::InvalidateFrom(oldParent);
    Moved();
    Changed(true);
}

void UiRect::OnSiblingIndexChanged() {
    Moved();
}

// Where the rectangle sits among its parent's changed: a picture composed
// above it is out of date, while one composed of this very object (which
// is drawn wherever the object goes) is not; where raycasts look for it
// and for everything below it is out of date too.
void UiRect::Moved() {
    ComposedGroup::InvalidateFrom(Owner().Parent());
    UiHitBounds::Moved(Owner());
}

void UiRect::Changed(bool resized) {
    if (resized) {
        NotifyResized();
    }
}

// Tells this rectangle and every one below it whose size really changed.
void UiRect::NotifyResized() {
    NotifyResized(Size(), false);
}

// Each child is measured from its parent's size as the walk comes down,
// rather than each measuring its way up to the top of the tree again; and
// where a parent's change has already marked every group from it upwards,
// a changed child marks only its own.
void UiRect::NotifyResized(Vec2 size, bool groupsAboveMarked) {
    const bool resized = size != _lastSize;
    if (resized) {
        // Stored before the components are told: if one of them sets a size again, the nested walk
        // compares with this size and ends once nothing differs.
        _lastSize = size;
        if (groupsAboveMarked) {
            ComposedGroup::InvalidateHeldBy(Owner());
        } else {
            ComposedGroup::InvalidateFrom(&Owner());
        }
        for (const auto& component : Owner().Components()) {
            component->OnRectResized();
        }
    }
    // A component told of the change may have changed this size again.
    const Vec2 sizeNow = resized ? Size() : size;
    for (const auto& child : Owner().Children()) {
        if (UiRect* rect = child->Get<UiRect>()) {
            // A child that is itself a root canvas takes its canvas's size instead of one measured
            // from the parent. Passing `resized` tells the child whether the groups from here
            // upwards were marked in this step.
            rect->NotifyResized(rect->RootCanvasSize().value_or(rect->SizeIn(sizeNow)), resized);
        }
    }
}

} // namespace kestal::fw
