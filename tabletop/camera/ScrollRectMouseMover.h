#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Vec2.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

class CameraScrollRectTwo;

// Scrolls the table while a held card nears a screen edge, or while the
// "Horizontal" or "Vertical" input is held: after a short wait in the edge
// band the table is pushed toward that edge, harder the deeper the pointer
// is, never faster than `maxVelocity` either way. The band lies inside the
// safe area and the system's gesture insets, so a phone's notch or its
// back-swipe strip never scrolls the table. The speed controls switch it off
// while the game is held in pause.
// It sits beside the pan on the cloth and hears the pan's own drags.
class ScrollRectMouseMover : public fw::Component, public fw::IBeginDragHandler, public fw::IEndDragHandler {
public:
    fw::Ref<CameraScrollRectTwo> scrollRect;
    // The band's depth as a share of the shorter screen side.
    float edgeAreaSize = 0.1f;
    // Extra padding inside each edge as a share of the screen (top, right,
    // bottom, left), on top of what the safe area and insets leave out.
    float edgePaddingTop = 0.0f;
    float edgePaddingRight = 0.0f;
    float edgePaddingBottom = 0.0f;
    float edgePaddingLeft = 0.0f;
    // Pixels at each edge the system keeps for its own gestures.
    int gestureInsetTop = 0;
    int gestureInsetRight = 0;
    int gestureInsetBottom = 0;
    int gestureInsetLeft = 0;
    float minAcceleration = 100.0f;
    float maxAcceleration = 1000.0f;
    float maxVelocity = 2000.0f;
    float timeout = 0.1f;

    // How deep the pointer is in the band (0 inside, 1 at the band's outer
    // edge), for a pointer at this screen point.
    float EdgeDepth(fw::Vec2 screen) const;

    void OnBeginDrag(fw::PointerEventData& event) override;
    void OnEndDrag(fw::PointerEventData& event) override;
    void OnUpdate() override;

private:
    struct Bounds {
        float top, right, bottom, left;
        fw::Vec2 margin;
    };
    Bounds InnerBounds() const;
    // The push this frame, or false when there is none.
    bool ReadPush(fw::Vec2& direction, float& magnitude);
    void Push(fw::Vec2 direction, float magnitude);

    float _pointerEnterEdgeTime = 0.0f;
    bool _isManualDragActive = false;
    bool _blockScrolling = false;
};

} // namespace kestal
