#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/anim/Curve.h"
#include "framework/gfx/Vec2.h"

#include <limits>
#include <optional>

namespace kestal {

namespace fw {
class GameObject;
class ScrollRect;
class UiRect;
} // namespace fw

// Sizes the guide's page inside its scroll view: two fingers pinch it
// between its smallest and largest sizes, a double tap jumps from the
// smaller half to the largest size and back to the smallest. While a pinch
// runs the scroll view holds still, so the page does not slide away under
// the fingers.
class GuideZoomManager : public fw::Component {
public:
    fw::Ref<fw::UiRect> content;
    fw::Ref<fw::ScrollRect> scrollRect;
    fw::Ref<fw::GameObject> prevButton;
    fw::Ref<fw::GameObject> nextButton;

    float widthMin = 1055.0f;
    float widthMax = 2500.0f;
    float heightMin = 700.0f;
    float heightMax = 1628.0f;
    // The size at a zoom, 0 the smallest and 1 the largest.
    fw::Curve zoomCurve = fw::Curve::Linear01();
    float zoomMult = 5.0f;
    // Seconds within which a second tap is a double tap.
    float interval = 0.2f;
    // Real time of the last single tap; a paused game does not stop it.
    double lastTouch = -std::numeric_limits<double>::infinity();
    float currentZoom = 0.0f;
    float targetZoom = 0.0f;

    void ResetGuide();

    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void SetContentSize(fw::Vec2 size);
    void Pinch();
    void Tap();
    bool IsOverAButton(fw::Vec2 screen) const;

    std::optional<int> _pinchSubscription;
};

} // namespace kestal
