#pragma once

#include "framework/Component.h"
#include "framework/Display.h"
#include "framework/Ref.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec3.h"
#include "framework/ui/PointerHandlers.h"

#include <optional>

namespace kestal {

namespace fw {
class CanvasGroup;
class UiRect;
} // namespace fw

// Places a situation window and drags it by its frame: one window at a
// time, never while a card or a verb token is being dragged. A window opens
// beside its verb token or where it was saved, and at the end of a drag a
// window left partly off the screen is brought back inside the safe area,
// so no window is ever lost under a cut-out or past the screen's edge.
// The window keeps clear of the interface's bands along the top (buttons,
// toasts) and the bottom (the status bar), and shrinks to fit between them
// on a short screen or a large interface size. An open window is fitted
// again when the screen changes under it (a turn of the device, a resized
// desktop window, another interface size).
class SituationWindowPositioner : public fw::Component,
                                  public fw::IBeginDragHandler,
                                  public fw::IDragHandler,
                                  public fw::IEndDragHandler {
public:
    // The one window being dragged; empty when none is.
    static inline fw::Ref<SituationWindowPositioner> windowBeingDragged;

    bool canDrag = true;
    // The window level the situation builder placed the window in.
    fw::Ref<fw::UiRect> token;
    // The interface's rooms at the top and the bottom of the safe area, in
    // the units of the window's canvas; none by default.
    float reservedTop = 0;
    float reservedBottom = 0;
    // The smallest the window shrinks to, so its controls stay in reach.
    static constexpr float MinimumScale = 0.6f;

    void Initialise(fw::UiRect& windowLevel);
    // Beside the anchor (the verb token) on the side with room for the
    // window, level with the anchor's middle, then inside the safe area.
    void PlaceBeside(const fw::UiRect& anchor);
    // With its pivot at the world point's x and y (its depth kept), then
    // inside the safe area: a saved place from a wider screen stays in reach.
    void PlaceAt(fw::Vec3 world);
    // Shrinks the window to the free band's height if it is taller, then
    // moves it by as little as brings its frame inside the band (its
    // top-left corner first when it is still larger).
    void KeepInsideSafeArea();
    // The safe area less the reserved rooms, in screen pixels (y up).
    fw::Rect FreeBand() const;
    bool IsDragged() const { return windowBeingDragged.Get() == this; }

    void OnBeginDrag(fw::PointerEventData& event) override;
    void OnDrag(fw::PointerEventData& event) override;
    void OnEndDrag(fw::PointerEventData& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    // The world point under a screen point, on the plane the window lies in.
    std::optional<fw::Vec3> WorldPointUnder(fw::Vec2 screen) const;
    // The window's frame on the screen, in pixels.
    fw::Rect ScreenFrame() const;
    // Screen pixels per unit of the window's canvas.
    float PixelsPerUnit() const;
    void FitScaleTo(float bandHeight);
    void MoveOnScreenBy(fw::Vec2 shift);
    void EndDrag();

    // What the window was last fitted to: the screen, its safe area and
    // the size of a unit of the window's canvas on it.
    struct ScreenShape {
        int width = 0;
        int height = 0;
        fw::SafeArea safe;
        float pixelsPerUnit = 0;
        bool SameAs(const ScreenShape& other) const;
    };
    ScreenShape CurrentShape() const;

    fw::Ref<fw::UiRect> rectTrans;
    fw::Ref<fw::CanvasGroup> canvasGroup;
    fw::Vec3 dragOffset;
    std::optional<ScreenShape> _fittedTo;
};

} // namespace kestal
