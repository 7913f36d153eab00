#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/anim/Curve.h"
#include "framework/gfx/Vec2.h"
#include "framework/ui/PointerHandlers.h"

#include <memory>

namespace kestal {

namespace fw {
class Camera;
class PinchRecognizer;
} // namespace fw

class CameraScrollRectTwo;

// The zoom of the table camera, as its field of view: a pinch widens or
// narrows it about the point between the fingers (on a desktop the mouse
// wheel over the table does the same about the pointer), and a scripted
// zoom (the end of a run) eases it toward a target. Zoom 0 is the closest view, 1 the
// widest. The player's pinch is off while a card is held, while a panel
// holds the table's zoom lock or while `enablePlayerZoom` is cleared, and a
// pinch switches the pan off so that it never also moves the table.
class CameraZoomTest : public fw::Component, public fw::IScrollHandler {
public:
    // Field of view (degrees) at zoom 0 and zoom 1 on screens wider than
    // 7:5 (phones); narrower screens take the narrow pair.
    float zoomScaleIn = 2.0f;
    float zoomScaleOut = 4.0f;
    float narrowScaleIn = 32.0f;
    float narrowScaleOut = 105.0f;
    fw::Curve zoomCurve = fw::Curve::Linear01();
    float currentZoom = 0.3f;
    float targetZoom = 0.3f;
    // Share of the remaining distance covered per second of a scripted zoom.
    float zoomSpeed = 0.1f;
    // Degrees of field of view per density-independent point of pinch.
    float zoomMult = 0.1f;
    // Degrees of field of view per notch of the wheel, away from the
    // player zooming in.
    float wheelDegrees = 4.0f;
    static constexpr float zoomTolerance = 1e-05f;
    fw::Ref<CameraScrollRectTwo> scrollRect;
    bool enablePlayerZoom = true;
    std::shared_ptr<fw::Camera> zoomCam;

    void SetTargetZoom(float value);
    void StartFixedZoom(float value, float duration);
    float FieldOfView() const;
    // The field of view range in use on this screen.
    float ScaleIn() const { return _scaleIn; }
    float ScaleOut() const { return _scaleOut; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnScroll(fw::PointerEventData& event) override;

private:
    fw::Camera& ZoomCamera() const;
    void ApplyZoom(float zoom);
    bool ScreenIsNarrow() const;
    void FollowScreenShape();
    bool PlayerMayZoom() const;
    void PinchStep();
    void SetFieldOfViewAbout(float fieldOfView, fw::Vec2 screenPoint);
    void OnPinchActive();
    void OnPinchDone();

    float _scaleIn = 2.0f;
    float _scaleOut = 4.0f;
    bool _narrow = false;
    int _pinchSubscription = -1;
};

} // namespace kestal
