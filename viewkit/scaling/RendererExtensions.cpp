/*
 * Tests how many of an element's four corners fall inside an area of the screen. The area is
 * worked out first, then each corner is brought to screen coordinates and checked, and the two
 * visibility tests compare the count with four or with zero. Both look at the active state first,
 * so an inactive element costs no projection and no log lines. Only corners count: an element that
 * covers the whole area with all its corners outside is not visible by these tests.
 */
#include "viewkit/scaling/RendererExtensions.h"

#include "framework/Display.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cstdio>

namespace kestal {

namespace {

std::string CornerText(const fw::Vec3& corner) {
    char text[96];
    // Text that does not fit is cut at 95 characters and still ends in a terminator.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", corner.x, corner.y, corner.z);
    return text;
}

bool Inside(const fw::Rect& area, fw::Vec2 point) {
    // The left and bottom bounds are inclusive: with x at 0 and a width of 100, 0 is inside and
    // 100 is not. An area with no positive width or height contains nothing.
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
           point.y < area.y + area.height;
}

} // namespace

fw::Rect RendererExtensions::AreaOnScreen(const fw::UiRect* parentRect) {
    if (!parentRect) {
        return fw::Rect(0.0f, 0.0f, static_cast<float>(fw::Display::ScreenWidth()),
                        static_cast<float>(fw::Display::ScreenHeight()));
    }
    // Three corners are enough for a rectangle that stands upright on screen: (100, 50), (100,
    // 250) and (400, 50) give an area 300 wide and 200 high. The top-right corner is not read, so
    // a rotated parent is not followed exactly.
    const auto corners = parentRect->WorldCorners();
    const fw::Vec2 bottomLeft = parentRect->WorldToScreen(corners[0]);
    const fw::Vec2 topLeft = parentRect->WorldToScreen(corners[1]);
    const fw::Vec2 bottomRight = parentRect->WorldToScreen(corners[3]);
    return fw::Rect(bottomLeft.x, bottomLeft.y, bottomRight.x - bottomLeft.x, topLeft.y - bottomLeft.y);
}

const fw::Camera* RendererExtensions::CameraFor(const fw::UiRect& rect) {
    const fw::Canvas* canvas = rect.RootCanvas();
    // An element without a root canvas is treated like one on an overlay: the null result makes
    // CornersVisibleFrom take its world coordinates as screen pixels.
    if (!canvas || canvas->renderMode == fw::Canvas::RenderMode::ScreenOverlay) {
        return nullptr;
    }
    return &canvas->ViewCamera();
}

RendererExtensions::Corners RendererExtensions::CornersVisibleFrom(const fw::UiRect& rect,
                                                                   const fw::Camera* camera,
                                                                   const fw::UiRect* parentRect) {
    const fw::Rect area = AreaOnScreen(parentRect);
    const auto corners = rect.WorldCorners();
    Corners visible{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        fw::Vec2 onScreen = corners[i].XY();
        if (camera) {
            onScreen = camera->WorldToScreen(corners[i]).XY();
        } else {
            fw::GameLog::Log(rect.Owner().Name() + " :: " + CornerText(corners[i]), fw::MessageLevel::Info,
                             fw::VerbosityLevel::Trivia);
        }
        visible[i] = Inside(area, onScreen);
    }
    return visible;
}

int RendererExtensions::CountCornersVisibleFrom(const fw::UiRect& rect, const fw::Camera* camera,
                                                const fw::UiRect* parentRect) {
    const Corners visible = CornersVisibleFrom(rect, camera, parentRect);
    return static_cast<int>(std::count(visible.begin(), visible.end(), true));
}

bool RendererExtensions::IsFullyVisibleFrom(const fw::UiRect& rect, const fw::Camera* camera,
                                            const fw::UiRect* parentRect) {
    return rect.Owner().IsActiveInHierarchy() && CountCornersVisibleFrom(rect, camera, parentRect) == 4;
}

bool RendererExtensions::IsVisibleFrom(const fw::UiRect& rect, const fw::Camera* camera,
                                       const fw::UiRect* parentRect) {
    return rect.Owner().IsActiveInHierarchy() && CountCornersVisibleFrom(rect, camera, parentRect) > 0;
}

} // namespace kestal
