/*
 * Relates screen pixels, canvas units and world positions for root canvases. In overlay mode world
 * x and y are screen pixels and the scale factor sets the size of a unit; in other modes the
 * conversions go through the view camera. A pointer is turned into a ray by ScreenRay and met with
 * a plane by HitPlane.
 */
#include "framework/ui/Canvas.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

namespace {

// Every raycast and every frame drawn asks for the root canvases, and
// finding them walks every object of the world; which they are changes only
// with the hierarchy.
const std::vector<Canvas*>& RootsInHierarchy() {
    static std::uint64_t version = 0;
    static std::vector<Canvas*> roots;
    if (version != World::StructureVersion()) {
        // Disabled canvases stay in this list, so callers must filter them.
        version = World::StructureVersion();
        roots = GameObject::FindComponents<Canvas>();
        std::erase_if(roots, [](const Canvas* canvas) { return !canvas->IsRoot(); });
    }
    return roots;
}

Vec2 ScreenSize() {
    // At least one pixel each way, so the size is never zero.
    return {static_cast<float>(std::max(Display::ScreenWidth(), 1)),
            static_cast<float>(std::max(Display::ScreenHeight(), 1))};
}
} // namespace

void Canvas::SetScaleFactor(float scale) {
    // RootSize divides by the factor, so zero and negative values are refused.
    if (scale <= 0.0f || scale == _scaleFactor) {
        return;
    }
    _scaleFactor = scale;
    if (UiRect* rect = Get<UiRect>()) {
        rect->SetSizeDelta(rect->SizeDelta());
    }
}

Camera& Canvas::ViewCamera() const {
    // The main camera is kept alive by its own holder.
    return _camera ? *_camera : *Camera::Main();
}

bool Canvas::IsRoot() const {
    // Starts at the parent, as the canvas itself must not count.
    for (const GameObject* object = Owner().Parent(); object; object = object->Parent()) {
        if (object->Get<Canvas>()) {
            return false;
        }
    }
    return true;
}

Vec2 Canvas::RootSize(Vec2 sizeDelta) const {
    // A 1920 by 1080 screen at factor 2 is 960 by 540 units.
    return renderMode == RenderMode::ScreenOverlay ? ScreenSize() / _scaleFactor : sizeDelta;
}

std::optional<Mat4> Canvas::RootPlacement() const {
    if (renderMode != RenderMode::ScreenOverlay) {
        return std::nullopt;
    }
    const UiRect* rect = Get<UiRect>();
    const Vec2 pivot = rect ? rect->Pivot() : Vec2{0.5f, 0.5f};
    // Places the pivot at its share of the screen: (0.5, 0.5) on 1920 by 1080 gives (960, 540).
    return Mat4::Translation(Vec3(ScreenSize().Scaled(pivot))) *
           Mat4::Scale({_scaleFactor, _scaleFactor, 1.0f});
}

Canvas::Ray Canvas::ScreenRay(Vec2 screen) const {
    if (renderMode == RenderMode::ScreenOverlay) {
        // Runs straight along z through the pixel, so x and y stay the same at any depth.
        return Ray{{screen.x, screen.y, -1000.0f}, {0, 0, 1}};
    }
    const Camera& camera = ViewCamera();
    // Any plane ahead of the camera would give the direction; one unit away is enough.
    const auto onPlane = camera.ScreenToWorldOnPlane(screen, camera.position.z + 1.0f);
    return Ray{camera.position, onPlane ? *onPlane - camera.position : Vec3{0, 0, 1}};
}

std::optional<Vec3> Canvas::Ray::HitPlane(const Mat4& world) const {
    const Vec3 planeOrigin = world.TransformPoint({});
    const Vec3 normal = world.TransformDirection({0, 0, 1});
    // Near zero the ray runs parallel to the plane and there is no single hit point.
    const float facing = normal.x * direction.x + normal.y * direction.y + normal.z * direction.z;
    if (std::abs(facing) < 1e-9f) {
        return std::nullopt;
    }
    const Vec3 toPlane = planeOrigin - origin;
    // Counted in lengths of direction, which need not be 1. From z = -1000 along (0, 0, 1) to a
    // plane at z = 0 it is 1000; a negative value means the plane lies behind the origin.
    const float distance = (toPlane.x * normal.x + toPlane.y * normal.y + toPlane.z * normal.z) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return origin + direction * distance;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    return renderMode == RenderMode::ScreenOverlay ? world.XY() : ViewCamera().WorldToScreen(world).XY();
}

float Canvas::PixelsPerUnit() const {
    if (renderMode == RenderMode::ScreenOverlay) {
        return _scaleFactor;
    }
    const UiRect* rect = Get<UiRect>();
    // The x scale stands for both axes.
    const float scale = rect ? rect->LocalScale().x : 1.0f;
    const float z = rect ? rect->WorldPosition().z : 0.0f;
    return ViewCamera().PixelsPerUnitAt(z) * scale;
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : RootsInHierarchy()) {
        if (canvas->Enabled()) {
            roots.push_back(canvas);
        }
    }
    // Lower sortOrder comes first, and the stable sort keeps canvases with equal values in the
    // order they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* left, const Canvas* right) {
        return left->sortOrder < right->sortOrder;
    });
    return roots;
}

} // namespace kestal::fw
