#pragma once

#include "framework/Component.h"
#include "framework/gfx/Mat4.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestal::fw {

class Camera;

// The root of an interface tree. An overlay canvas covers the screen and
// measures in screen pixels divided by its scale factor; a camera canvas
// is a rectangle in the world (its own placement and size) seen through a
// camera, like the table. Canvases draw in ascending sort order; a nested
// canvas is just part of its root's tree.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenOverlay, Camera };

    RenderMode renderMode = RenderMode::ScreenOverlay;
    int sortOrder = 0;
    // Pointer events reach this canvas's graphics only while this is on.
    bool pointerInput = true;

    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float scale);
    // The camera of a camera canvas; the main camera when none is set.
    void SetCamera(std::shared_ptr<Camera> camera) { _camera = std::move(camera); }
    Camera& ViewCamera() const;

    bool IsRoot() const;
    // The size of the root rectangle: the screen for an overlay, the
    // rectangle's own size delta otherwise.
    Vec2 RootSize(Vec2 sizeDelta) const;
    // An overlay's root sits on the screen at its scale; a camera canvas
    // has its own placement (nothing).
    std::optional<Mat4> RootPlacement() const;

    struct Ray {
        Vec3 origin;
        Vec3 direction;
        // Where the ray meets the z = 0 plane of a transform's space;
        // nothing when it runs along or away from it.
        std::optional<Vec3> HitPlane(const Mat4& world) const;
    };
    Ray ScreenRay(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // Screen pixels per canvas unit at the canvas plane, for sharp text.
    float PixelsPerUnit() const;

    // Active root canvases in drawing order (sort order, then hierarchy).
    static std::vector<Canvas*> RootsInDrawOrder();

private:
    float _scaleFactor = 1.0f;
    std::shared_ptr<Camera> _camera;
};

} // namespace kestal::fw
