/*
 * Turns finger drags, leftover speed and pushes from other code into a clamped scroll position,
 * and places the camera from it. OnDrag, PanBy and the glide in OnLateUpdate go through MoveTo to
 * PlaceAt, which does the clamping and moves the camera. _viewRectBounds must be filled from
 * dragRect before PlaceAt runs, since the limits come from it. With inertia on, the velocity is
 * measured while a drag lasts and spent once it ends.
 */
#include "tabletop/camera/CameraScrollRectTwo.h"

#include "framework/Time.h"
#include "framework/gfx/Camera.h"
#include "framework/input/Touches.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal {
namespace {

// Below this speed (units per second) a glide has stopped.
constexpr float StoppedSpeed = 1.0f;

float Clamp(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

// The camera's share of the travel for a position inside bounds of this
// half-size; a rectangle with no size moves nothing.
float Share(float position, float halfSize) {
    // With a half-size of 1000, position 500 gives 0.25 and the two edges give 0.5 and -0.5, one
    // whole travel between them.
    return halfSize > 0.0f ? position / (2.0f * halfSize) : 0.0f;
}

} // namespace

fw::Camera& CameraScrollRectTwo::ScrollCamera() const {
    return scrollCamera ? *scrollCamera : *fw::Camera::Main();
}

void CameraScrollRectTwo::OnStart() {
    _startCamPos = ScrollCamera().position;
    _scrollPosition = {};
    _scrollPositionLast = {};
}

void CameraScrollRectTwo::OnDisable() {
    _isDragging = false;
}

// One finger pans; a second finger makes it a pinch, which never pans.
bool CameraScrollRectTwo::TakesDrag(const fw::PointerEventData& event) const {
    return IsActiveAndEnabled() && event.IsLeftOrTouch() && fw::Touches::Count() < 2;
}

fw::Vec2 CameraScrollRectTwo::PointerPoint(fw::Vec2 screen) const {
    const float pixelsPerUnit = ScrollCamera().PixelsPerUnitAt(0.0f);
    return pixelsPerUnit > 0.0f ? screen / pixelsPerUnit : fw::Vec2{};
}

void CameraScrollRectTwo::OnBeginDrag(fw::PointerEventData& event) {
    if (!TakesDrag(event))
        return;
    // From where the finger went down, so the table under it stays under
    // it rather than lagging by the drag threshold.
    _dragStartPos = PointerPoint(event.pressPosition);
    _isDragging = true;
    _scrollStartPos = _scrollPosition;
    _viewRectBounds = dragRect ? dragRect->GetRect() : fw::Rect{};
}

void CameraScrollRectTwo::OnDrag(fw::PointerEventData& event) {
    if (!_isDragging || !TakesDrag(event))
        return;
    // Measured from the start of the drag, not from the last event, so errors do not add up. The
    // view goes against the finger: from 100, a finger moving 30 units right gives 70.
    MoveTo(_scrollStartPos - (PointerPoint(event.position) - _dragStartPos));
}

void CameraScrollRectTwo::OnEndDrag(fw::PointerEventData& event) {
    // No touch count is asked here, so lifting a finger ends the drag even while another is down.
    if (event.IsLeftOrTouch())
        _isDragging = false;
}

void CameraScrollRectTwo::PanBy(fw::Vec2 offset) {
    if (!dragRect)
        return;
    _viewRectBounds = dragRect->GetRect();
    MoveTo(_scrollPosition + offset);
}

void CameraScrollRectTwo::MoveTo(fw::Vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    if ((position - _scrollPosition).SqrMagnitude() < 1e-10f)
        return;
    PlaceAt(position);
}

// The camera's view in scroll units, half of it each way.
fw::Vec2 CameraScrollRectTwo::ViewHalfSize(fw::Vec2 half) const {
    const fw::Camera& camera = ScrollCamera();
    const float pixelsPerUnit = camera.PixelsPerUnitAt(0.0f);
    // World units the camera travels per scroll unit. With speed 1, offset 1000 and half-size 1000
    // it is 0.5, so a screen 800 pixels wide at 2 pixels per unit shows 200 units, or 400 scroll
    // units, each way.
    const fw::Vec2 unitsPerStep{Share(scrollSpeed * scrollOffset.x, half.x),
                                Share(scrollSpeed * scrollOffset.y, half.y)};
    if (pixelsPerUnit <= 0.0f || unitsPerStep.x <= 0.0f || unitsPerStep.y <= 0.0f)
        return {};
    return {camera.PixelWidth() / 2.0f / pixelsPerUnit / unitsPerStep.x,
            camera.PixelHeight() / 2.0f / pixelsPerUnit / unitsPerStep.y};
}

void CameraScrollRectTwo::PlaceAt(fw::Vec2 position) {
    const fw::Vec2 centre = _viewRectBounds.Center();
    const fw::Vec2 half = _viewRectBounds.Size() / 2.0f;
    fw::Vec2 reach = half;
    if (keepViewInside) {
        const fw::Vec2 seen = ViewHalfSize(half);
        // A view larger than the rectangle leaves a reach of zero, which pins the position to the
        // centre.
        reach = {std::max(half.x - seen.x, 0.0f), std::max(half.y - seen.y, 0.0f)};
    }
    _scrollPosition = {Clamp(position.x, centre.x - reach.x, centre.x + reach.x),
                       Clamp(position.y, centre.y - reach.y, centre.y + reach.y)};
    fw::Camera& camera = ScrollCamera();
    camera.position.x = _startCamPos.x + Share(_scrollPosition.x, half.x) * scrollSpeed * scrollOffset.x;
    camera.position.y = _startCamPos.y + Share(_scrollPosition.y, half.y) * scrollSpeed * scrollOffset.y;
}

void CameraScrollRectTwo::OnLateUpdate() {
    const float dt = fw::Time::RealDelta();
    if (dt <= 0.0f)
        return;
    if (!_isDragging && velocity != fw::Vec2{}) {
        fw::Vec2 position = _scrollPosition;
        // Raising the rate to the power of the frame time makes the decay independent of frame
        // rate: at 0.135, 13.5 percent of the speed is left after one second.
        for (float* axis : {&velocity.x, &velocity.y}) {
            if (inertia) {
                *axis *= std::pow(decelerationRate, dt);
                if (std::abs(*axis) < StoppedSpeed)
                    *axis = 0.0f;
            } else {
                *axis = 0.0f;
            }
        }
        if (movementType != fw::MovementType::Clamped)
            position += velocity * dt;
        else
            velocity = {};
        if (!dragRect)
            return;
        _viewRectBounds = dragRect->GetRect();
        MoveTo(position);
    } else if (_isDragging && inertia) {
        const fw::Vec2 moved = (_scrollPosition - _scrollPositionLast) / dt;
        // The speed is smoothed toward the drag's own: a 0.02 second frame closes 20 percent of
        // the gap, so one uneven frame does not decide the glide.
        velocity += (moved - velocity) * Clamp(10.0f * dt, 0.0f, 1.0f);
    }
    // A zoom may have widened the view past the rectangle's edge.
    if (keepViewInside && dragRect) {
        _viewRectBounds = dragRect->GetRect();
        PlaceAt(_scrollPosition);
    }
    if (_scrollPositionLast != _scrollPosition)
        _scrollPositionLast = _scrollPosition;
}

} // namespace kestal
