/*
 * Sets the camera's field of view, either from a zoom value eased toward a target or straight from
 * a pinch or the wheel. The eased path runs in OnUpdate and goes through ApplyZoom; the player's
 * path goes through SetFieldOfViewAbout and leaves currentZoom and targetZoom alone. The eased
 * step is skipped while those two are equal, which keeps the player's view in place. Both paths
 * share the range in _scaleIn and _scaleOut, chosen by the screen's shape.
 */
#include "tabletop/camera/CameraZoomTest.h"

#include "framework/Display.h"
#include "framework/Time.h"
#include "framework/gfx/Camera.h"
#include "framework/input/PinchRecognizer.h"
#include "framework/input/Touches.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/PointerEventData.h"
#include "tabletop/camera/CameraScrollRectTwo.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/TableZoomLock.h"

#include <algorithm>
#include <cmath>

namespace kestal {
namespace {

// Screens up to this shape (width over height) take the narrow range.
constexpr float NarrowScreenShape = 1.4f;
// The density a point is measured at, so a pinch turns the same angle per
// centimetre of finger travel on any screen.
constexpr float PointsPerInch = 160.0f;
// Enough to cover any distance in the shortest frame.
constexpr float InstantZoomSpeed = 1e6f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

fw::Camera& CameraZoomTest::ZoomCamera() const {
    return zoomCam ? *zoomCam : *fw::Camera::Main();
}

bool CameraZoomTest::ScreenIsNarrow() const {
    const fw::Camera& camera = ZoomCamera();
    return camera.PixelHeight() > 0 &&
           static_cast<float>(camera.PixelWidth()) / static_cast<float>(camera.PixelHeight()) <=
               NarrowScreenShape;
}

void CameraZoomTest::OnStart() {
    // The range has to be chosen first, since ApplyZoom reads it.
    _narrow = ScreenIsNarrow();
    _scaleIn = _narrow ? narrowScaleIn : zoomScaleIn;
    _scaleOut = _narrow ? narrowScaleOut : zoomScaleOut;
    ApplyZoom(currentZoom);
    _pinchSubscription =
        fw::EventSystem::Pinch().Subscribe([this](const fw::PinchRecognizer&) { OnPinchActive(); },
                                           [this](const fw::PinchRecognizer&) { OnPinchDone(); });
}

void CameraZoomTest::OnDestroy() {
    if (_pinchSubscription >= 0)
        fw::EventSystem::Pinch().Unsubscribe(_pinchSubscription);
}

void CameraZoomTest::SetTargetZoom(float value) {
    // A NaN would survive the clamp and never equal currentZoom, so the easing would not end.
    if (!std::isnan(value))
        targetZoom = Clamp01(value);
}

void CameraZoomTest::StartFixedZoom(float value, float duration) {
    if (std::isnan(value) || std::isnan(duration))
        return;
    targetZoom = Clamp01(value);
    // An instant zoom covers the whole way in the next frame.
    const float distance = std::abs(currentZoom - targetZoom);
    zoomSpeed = duration > 0.0f ? distance / duration : InstantZoomSpeed;
}

float CameraZoomTest::FieldOfView() const {
    return ZoomCamera().fieldOfView;
}

void CameraZoomTest::ApplyZoom(float zoom) {
    // On a range of 2 to 4 with a linear curve, zoom 0.3 gives 2 + 2 * 0.3 = 2.6 degrees.
    ZoomCamera().fieldOfView = _scaleIn + (_scaleOut - _scaleIn) * Clamp01(zoomCurve.Evaluate(zoom));
}

bool CameraZoomTest::PlayerMayZoom() const {
    return enablePlayerZoom && !TableZoomLock::IsHeld() && !DraggableToken::itemBeingDragged;
}

void CameraZoomTest::OnPinchActive() {
    if (!PlayerMayZoom())
        return;
    if (CameraScrollRectTwo* pan = scrollRect.Get(); pan && pan->IsActiveAndEnabled()) {
        pan->StopMovement();
        pan->SetEnabled(false);
    }
}

// PlayerMayZoom is not asked: a lock taken during the pinch must not leave the pan switched off.
void CameraZoomTest::OnPinchDone() {
    if (CameraScrollRectTwo* pan = scrollRect.Get(); pan && pan->Owner().IsActiveInHierarchy())
        pan->SetEnabled(true);
}

// A window resized across the narrow shape (a desktop window, a tablet
// turned) takes the other range, the view keeping its place within it.
void CameraZoomTest::FollowScreenShape() {
    const bool narrow = ScreenIsNarrow();
    if (narrow == _narrow)
        return;
    _narrow = narrow;
    // The share is taken from the old range before it is replaced: 3 degrees in 2 to 4 is 0.5,
    // which in 32 to 105 becomes 68.5.
    const float share = _scaleOut > _scaleIn ? (FieldOfView() - _scaleIn) / (_scaleOut - _scaleIn) : 0.0f;
    _scaleIn = narrow ? narrowScaleIn : zoomScaleIn;
    _scaleOut = narrow ? narrowScaleOut : zoomScaleOut;
    ZoomCamera().fieldOfView = _scaleIn + (_scaleOut - _scaleIn) * Clamp01(share);
}

void CameraZoomTest::OnUpdate() {
    FollowScreenShape();
    PinchStep();
    if (targetZoom == currentZoom)
        return;
    // Each step covers a part of what is left, so the gap shrinks without closing; the tolerance
    // ends it. From 0.3 toward 1 at speed 0.5, a 0.1 second frame covers 0.05 of 0.7 and reaches
    // 0.335.
    if (std::abs(targetZoom - currentZoom) < zoomTolerance)
        currentZoom = targetZoom;
    else
        currentZoom += (targetZoom - currentZoom) * Clamp01(fw::Time::Delta() * zoomSpeed);
    ApplyZoom(currentZoom);
}

void CameraZoomTest::OnScroll(fw::PointerEventData& event) {
    if (!PlayerMayZoom() || event.scrollDelta == 0.0f || std::isnan(event.scrollDelta))
        return;
    const float fieldOfView = FieldOfView() - event.scrollDelta * wheelDegrees;
    SetFieldOfViewAbout(std::clamp(fieldOfView, _scaleIn, _scaleOut), event.position);
}

void CameraZoomTest::PinchStep() {
    if (!PlayerMayZoom())
        return;
    const std::vector<fw::Touches::Touch> touches = fw::Touches::Down();
    if (touches.size() != 2)
        return;
    const fw::Vec2 a = touches[0].position;
    const fw::Vec2 b = touches[1].position;
    // Taking each touch's delta off its position gives the fingers' distance before the move. At
    // 320 dpi, closing from 300 to 200 pixels is 50 points, which at a zoomMult of 0.1 widens the
    // view by 5 degrees.
    const float before = ((a - touches[0].delta) - (b - touches[1].delta)).Magnitude();
    const float now = (a - b).Magnitude();
    const float dpi = fw::Display::Dpi();
    const float pointsPerPixel = dpi > 0.0f ? PointsPerInch / dpi : 1.0f;
    const float fieldOfView = FieldOfView() + (before - now) * pointsPerPixel * zoomMult;
    SetFieldOfViewAbout(std::clamp(fieldOfView, _scaleIn, _scaleOut), (a + b) / 2.0f);
}

// Keeps the table point under the fingers where it is while the view
// widens or narrows around it.
void CameraZoomTest::SetFieldOfViewAbout(float fieldOfView, fw::Vec2 screenPoint) {
    fw::Camera& camera = ZoomCamera();
    const auto before = camera.ScreenToWorldOnPlane(screenPoint);
    camera.fieldOfView = fieldOfView;
    const auto after = camera.ScreenToWorldOnPlane(screenPoint);
    if (!before || !after)
        return;
    const fw::Vec2 shift{before->x - after->x, before->y - after->y};
    // Going through the pan keeps its scroll position in step with the camera, which PlaceAt would
    // otherwise put back. PanBy does not ask whether the pan is enabled, so it works during a
    // pinch too.
    if (CameraScrollRectTwo* pan = scrollRect.Get())
        pan->PanBy(shift);
    else
        camera.position += fw::Vec3{shift.x, shift.y, 0.0f};
}

} // namespace kestal
