#pragma once

#include "framework/Ref.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"

namespace kestal::fw {

class Camera;
class Canvas;
class GameObject;

// One pointer's state as the handlers see it. Positions are screen pixels
// with y up. Pointer ids: -1 the left mouse button, -2 the right, -3 the
// middle; fingers 0, 1, ...
struct PointerEventData {
    int pointerId = -1;
    bool fromTouch = false;
    Vec2 position;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    // Where the ray met what is under the pointer, in world space.
    Vec3 worldPosition;
    float scrollDelta = 0.0f;
    // 1 for a single click, 2 for a double click, ...
    int clickCount = 0;
    double clickTime = 0.0;
    bool dragging = false;
    // Cleared once a drag begins: that press can no longer be a click.
    bool eligibleForClick = false;

    // The object under the pointer (the topmost raycast hit).
    Ref<GameObject> pointerCurrentRaycast;
    // The object the pointer entered (hover), pressed and drags.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The canvas that was under the pointer when it was pressed; its camera
    // is the press camera.
    Ref<Canvas> pressCanvas;

    const Camera* PressCamera() const;
    bool IsLeftOrTouch() const { return pointerId >= -1; }
};

} // namespace kestal::fw
