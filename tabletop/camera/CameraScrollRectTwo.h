#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"
#include "framework/ui/PointerHandlers.h"
#include "framework/ui/ScrollPhysics.h"

#include <memory>

namespace kestal {

namespace fw {
class Camera;
class UiRect;
} // namespace fw

// Pans a camera by dragging over a rectangle (the table cloth), gliding on
// after the finger lifts. Positions are in the rectangle's units, measured
// against the screen rather than the moving table, so the table follows the
// finger at any zoom. The scroll position stays inside the rectangle's
// bounds and places the camera at its start plus the position's share of
// `scrollOffset`. Other components push it through `velocity`.
class CameraScrollRectTwo : public fw::Component,
                            public fw::IBeginDragHandler,
                            public fw::IDragHandler,
                            public fw::IEndDragHandler {
public:
    std::shared_ptr<fw::Camera> scrollCamera;
    fw::Ref<fw::UiRect> dragRect;
    // The camera travel across the whole rectangle, times scrollSpeed.
    fw::Vec2 scrollOffset;
    float scrollSpeed = 1.0f;
    fw::MovementType movementType = fw::MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    fw::Vec2 velocity;
    // The camera stops where its view meets the rectangle's edge, rather
    // than where its centre does, so the view never shows past the table.
    bool keepViewInside = false;

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return _isDragging; }
    fw::Vec2 ScrollPosition() const { return _scrollPosition; }
    // Moves the view by this much of the rectangle (a zoom keeping the point
    // under the fingers in place).
    void PanBy(fw::Vec2 offset);

    void OnStart() override;
    void OnDisable() override;
    void OnBeginDrag(fw::PointerEventData& event) override;
    void OnDrag(fw::PointerEventData& event) override;
    void OnEndDrag(fw::PointerEventData& event) override;
    void OnLateUpdate() override;

private:
    bool TakesDrag(const fw::PointerEventData& event) const;
    fw::Vec2 PointerPoint(fw::Vec2 screen) const;
    void MoveTo(fw::Vec2 position);
    void PlaceAt(fw::Vec2 position);
    fw::Vec2 ViewHalfSize(fw::Vec2 half) const;
    fw::Camera& ScrollCamera() const;

    fw::Vec3 _startCamPos;
    fw::Vec2 _scrollPosition;
    fw::Vec2 _scrollPositionLast;
    fw::Vec2 _dragStartPos;
    fw::Vec2 _scrollStartPos;
    fw::Rect _viewRectBounds;
    bool _isDragging = false;
};

} // namespace kestal
