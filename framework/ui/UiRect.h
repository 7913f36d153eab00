#pragma once

#include "framework/Component.h"
#include "framework/gfx/Mat4.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"

#include <array>
#include <optional>

namespace kestal::fw {

class Camera;
class Canvas;

// The layout rectangle of an interface object. Its corners hang from
// anchors on the parent's rectangle (fractions of it), its own reference
// point is the pivot (a fraction of itself), and the anchored position is
// the pivot's offset from the anchor point; the size is the anchors' span
// plus the size delta. Coordinates have y up. A root rectangle takes its
// size and placement from its canvas.
class UiRect : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);

    Vec2 AnchoredPosition() const { return _anchoredPosition.XY(); }
    Vec3 AnchoredPosition3D() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredPosition3D(Vec3 position);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 size);
    // The offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Sets the size along one axis, keeping the anchors and the pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vec3 LocalScale() const { return _scale; }
    void SetLocalScale(Vec3 scale);
    // Turns in degrees about the view axis (z) and the vertical axis (y).
    float RotationZ() const { return _rotationZ; }
    float RotationY() const { return _rotationY; }
    void SetRotation(float zDegrees, float yDegrees = 0.0f);

    // The rectangle in its own space, with the pivot at the origin.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // The size it has inside a parent of that size (not for a root canvas),
    // for callers that measure many children of one parent.
    Vec2 SizeIn(Vec2 parentSize) const { return _sizeDelta + parentSize.Scaled(_anchorMax - _anchorMin); }
    // The pivot's place in the parent's space (origin at the parent's pivot).
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);

    Mat4 LocalToParent() const;
    // World space: screen pixels for an overlay canvas, world units for a
    // canvas drawn by a camera.
    Mat4 LocalToWorld() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;

    // The canvas this rectangle is drawn by (its nearest root canvas).
    Canvas* RootCanvas() const;
    // A screen point (pixels, y up) on the rectangle's plane, in its own
    // space; nothing when the plane faces away from the view ray.
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    std::optional<Vec3> ScreenToWorldOnPlane(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // The parent's rectangle, or null at the top of an interface tree.
    UiRect* ParentRect() const;

    void OnParentChanged(GameObject* oldParent, bool keepWorld) override;
    void OnSiblingIndexChanged() override;

private:
    template <typename T> void Assign(T& field, T value);
    void Moved();
    Vec3 LocalPositionIn(const UiRect* parent) const;
    void Changed(bool resized);
    void NotifyResized();
    void NotifyResized(Vec2 size, bool groupsAboveMarked);
    // The size a root canvas gives this rectangle, when it has one.
    std::optional<Vec2> RootCanvasSize() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec3 _anchoredPosition;
    Vec2 _sizeDelta{100.0f, 100.0f};
    Vec3 _scale{1.0f, 1.0f, 1.0f};
    float _rotationZ = 0.0f;
    float _rotationY = 0.0f;
    Vec2 _lastSize{-1.0f, -1.0f};
};

} // namespace kestal::fw
