#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/gfx/Rect.h"
#include "framework/ui/PointerHandlers.h"
#include "framework/ui/ScrollPhysics.h"

namespace kestal::fw {

class UiRect;

// Content that the pointer drags inside a viewport, gliding on after a
// release (inertia) and, with elastic movement, springing back when pulled
// past its edges. Another component on the same object hears the same
// begin and end of drag.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<UiRect> content;
    // The visible area; the scroll view's own rectangle when unset.
    Ref<UiRect> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20.0f;
    // Content units per second; other components may set it to push.
    Vec2 velocity;
    // The content's new anchored position whenever it moves.
    Signal<Vec2> onValueChanged;

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return _dragging; }
    // 0 at the left or bottom end of the content, 1 at the right or top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetContentAnchoredPosition(Vec2 position);
    // The content's bounds and the view's, in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    UiRect* View() const;
    // What must be added to the content's position (moved by `delta`) to
    // bring it back inside the view.
    Vec2 Offset(Vec2 delta) const;
    ScrollPhysics Physics() const;

    bool _dragging = false;
    Vec2 _pointerStart;
    Vec2 _contentStart;
    Vec2 _previousPosition;
};

} // namespace kestal::fw
