/*
 * Scrolls the table while a direction key is held or a dragged token is near the screen's edge.
 * Each frame ReadPush gives a direction and a strength, OnUpdate decides whether the push may act
 * yet, and Push works it into the pan's velocity, which the pan then turns into movement.
 * _blockScrolling and _pointerEnterEdgeTime carry the decision from frame to frame: the first
 * holds pushes back after a manual drag, the second counts the wait at the edge.
 */
#include "tabletop/camera/ScrollRectMouseMover.h"

#include "framework/Display.h"
#include "framework/Input.h"
#include "framework/Time.h"
#include "framework/input/NamedInputs.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/InputField.h"
#include "tabletop/camera/CameraScrollRectTwo.h"
#include "tabletop/tokens/DraggableToken.h"

#include <algorithm>
#include <cmath>

namespace kestal {
namespace {

// A held key pushes as hard as the band's outer edge.
constexpr float KeyMagnitude = 3.0f;
constexpr float NoDepth = 1e-5f;

float Share(float pixels, int of) {
    return of > 0 ? pixels / static_cast<float>(of) : 0.0f;
}

bool TextFieldHasFocus() {
    const fw::GameObject* selected = fw::EventSystem::Selected();
    return selected && selected->Get<fw::InputField>();
}

} // namespace

void ScrollRectMouseMover::OnBeginDrag(fw::PointerEventData&) {
    _isManualDragActive = scrollRect && scrollRect->IsDragging();
}

void ScrollRectMouseMover::OnEndDrag(fw::PointerEventData&) {
    _isManualDragActive = false;
}

ScrollRectMouseMover::Bounds ScrollRectMouseMover::InnerBounds() const {
    const int width = fw::Display::ScreenWidth();
    const int height = fw::Display::ScreenHeight();
    Bounds bounds{};
    if (width <= 0 || height <= 0)
        return bounds;
    const float shape = static_cast<float>(width) / static_cast<float>(height);
    // Both margins come out equally wide in pixels: with an edgeAreaSize of 0.1 on 2000 by 1000, x
    // is 0.05 and y is 0.1, 100 pixels each.
    bounds.margin = width < height ? fw::Vec2{edgeAreaSize, edgeAreaSize * shape}
                                   : fw::Vec2{edgeAreaSize / shape, edgeAreaSize};
    const fw::SafeArea safe = fw::Display::Safe();
    const bool hasSafe = safe.width > 0 && safe.height > 0;
    const float safeLeft = hasSafe ? static_cast<float>(safe.x) : 0.0f;
    const float safeBottom = hasSafe ? static_cast<float>(safe.y) : 0.0f;
    const float safeRight = hasSafe ? static_cast<float>(width - safe.x - safe.width) : 0.0f;
    const float safeTop = hasSafe ? static_cast<float>(height - safe.y - safe.height) : 0.0f;
    // The larger inset counts, not the sum: a safe area of 40 pixels and a gesture inset of 60 on
    // a height of 1000 give 0.06.
    const float top = edgePaddingTop + Share(std::max(safeTop, float(gestureInsetTop)), height);
    const float right = edgePaddingRight + Share(std::max(safeRight, float(gestureInsetRight)), width);
    const float bottom = edgePaddingBottom + Share(std::max(safeBottom, float(gestureInsetBottom)), height);
    const float left = edgePaddingLeft + Share(std::max(safeLeft, float(gestureInsetLeft)), width);
    // Coordinates run from -0.5 to 0.5 about the screen's centre. With no padding, an inset of
    // 0.06 and a margin of 0.1, the top line lies at 0.34.
    bounds.top = 0.5f - top - bounds.margin.y;
    bounds.right = 0.5f - right - bounds.margin.x;
    bounds.bottom = -0.5f + bottom + bounds.margin.y;
    bounds.left = -0.5f + left + bounds.margin.x;
    return bounds;
}

float ScrollRectMouseMover::EdgeDepth(fw::Vec2 screen) const {
    const Bounds bounds = InnerBounds();
    if (bounds.margin.x <= 0.0f || bounds.margin.y <= 0.0f)
        return 0.0f;
    const fw::Vec2 at{Share(screen.x, fw::Display::ScreenWidth()) - 0.5f,
                      Share(screen.y, fw::Display::ScreenHeight()) - 0.5f};
    float vertical = 0.0f;
    if (at.y > bounds.top)
        vertical = (at.y - bounds.top) / bounds.margin.y;
    else if (at.y < bounds.bottom)
        vertical = (bounds.bottom - at.y) / bounds.margin.y;
    float horizontal = 0.0f;
    if (at.x > bounds.right)
        horizontal = (at.x - bounds.right) / bounds.margin.x;
    else if (at.x < bounds.left)
        horizontal = (bounds.left - at.x) / bounds.margin.x;
    // Zero at the inner line, 1 a full margin further out and more beyond that: with a top line at
    // 0.34 and a margin of 0.1, a pointer at 0.39 has depth 0.5. In a corner the deeper axis
    // counts.
    return std::max(vertical, horizontal);
}

bool ScrollRectMouseMover::ReadPush(fw::Vec2& direction, float& magnitude) {
    const bool typing = TextFieldHasFocus();
    const float horizontal = typing ? 0.0f : std::trunc(fw::NamedInputs::Axis("Horizontal"));
    const float vertical = typing ? 0.0f : std::trunc(fw::NamedInputs::Axis("Vertical"));
    if (horizontal != 0.0f || vertical != 0.0f) {
        direction = {horizontal, vertical};
        magnitude = KeyMagnitude;
        // Filling the timer lets a key act at once, without the wait at the edge.
        _pointerEnterEdgeTime = timeout;
        return true;
    }
    if (!DraggableToken::itemBeingDragged) {
        _blockScrolling = false;
        return false;
    }
    // Input keeps pointer rows y down, as the backends send them.
    const fw::Vec2 pointer{fw::Input::PointerX(),
                           static_cast<float>(fw::Display::ScreenHeight()) - fw::Input::PointerY()};
    direction = {Share(pointer.x, fw::Display::ScreenWidth()) - 0.5f,
                 Share(pointer.y, fw::Display::ScreenHeight()) - 0.5f};
    magnitude = EdgeDepth(pointer);
    return true;
}

void ScrollRectMouseMover::OnUpdate() {
    if (_isManualDragActive) {
        // The block outlasts the drag: it is lifted in a later frame that finds no push, so a push
        // already under way when the drag ends does not take over.
        _blockScrolling = true;
        return;
    }
    fw::Vec2 direction;
    float magnitude = 0.0f;
    if (!ReadPush(direction, magnitude))
        return;
    if (!std::isfinite(magnitude) || magnitude < NoDepth) {
        _blockScrolling = false;
        _pointerEnterEdgeTime = 0.0f;
        return;
    }
    if (_blockScrolling)
        return;
    if (_pointerEnterEdgeTime < timeout) {
        _pointerEnterEdgeTime += fw::Time::Delta();
        return;
    }
    Push(direction, magnitude);
}

void ScrollRectMouseMover::Push(fw::Vec2 direction, float magnitude) {
    CameraScrollRectTwo* pan = scrollRect.Get();
    if (!pan)
        return;
    const float acceleration =
        minAcceleration + (maxAcceleration - minAcceleration) * std::clamp(magnitude, 0.0f, 1.0f);
    const float length = direction.Magnitude();
    // Unit length keeps a diagonal from pushing harder: two keys give about 0.71 on each axis.
    const fw::Vec2 unit = length > NoDepth ? direction / length : fw::Vec2{};
    const float dt = fw::Time::Delta();
    // The pan moves the view, not the content: pushing along the pointer's
    // direction brings the table's far side into view.
    for (auto [axis, current] : {std::pair{unit.x, &pan->velocity.x}, std::pair{unit.y, &pan->velocity.y}}) {
        float change = acceleration * axis * dt;
        // A push along the current motion adds to it, 200 and 10 making 210; one against it drops
        // the old speed, -200 and 10 making 10, so a turn is immediate.
        if ((change >= 0.0f) == (*current >= 0.0f))
            change += *current;
        *current = std::clamp(change, -maxVelocity, maxVelocity);
    }
}

} // namespace kestal
