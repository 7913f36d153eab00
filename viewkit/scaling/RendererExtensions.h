#pragma once

#include "framework/gfx/Rect.h"

#include <array>

namespace kestal {

namespace fw {
class Camera;
class UiRect;
} // namespace fw

// Whether an interface element's corners lie on screen inside an area: the
// whole screen, or another element's rectangle (a scroll view). The right
// and top bounds are exclusive, so an element just past the edge is out.
struct RendererExtensions {
    // Bottom-left, top-left, top-right, bottom-right.
    using Corners = std::array<bool, 4>;

    // The corners are projected by the camera; without one (an overlay
    // canvas, which is in screen pixels already) their world x and y are
    // taken as they are, and each is logged for the developer.
    static Corners CornersVisibleFrom(const fw::UiRect& rect, const fw::Camera* camera,
                                      const fw::UiRect* parentRect = nullptr);
    static int CountCornersVisibleFrom(const fw::UiRect& rect, const fw::Camera* camera,
                                       const fw::UiRect* parentRect = nullptr);
    // Active in the scene and all four corners inside.
    static bool IsFullyVisibleFrom(const fw::UiRect& rect, const fw::Camera* camera,
                                   const fw::UiRect* parentRect = nullptr);
    // Active in the scene and at least one corner inside.
    static bool IsVisibleFrom(const fw::UiRect& rect, const fw::Camera* camera,
                              const fw::UiRect* parentRect = nullptr);

    // The area: the parent's rectangle through its own canvas, or the screen.
    static fw::Rect AreaOnScreen(const fw::UiRect* parentRect);
    // The camera that draws an element: its canvas's for a canvas seen
    // through a camera, none for an overlay.
    static const fw::Camera* CameraFor(const fw::UiRect& rect);
};

} // namespace kestal
