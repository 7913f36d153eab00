#pragma once

#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"

#include <memory>
#include <optional>

namespace kestal::fw {

// A perspective camera looking along +z with y up, as the table camera is:
// it pans in x and y and zooms by its field of view, and never turns.
// Screen points are pixels from the lower-left corner of its viewport.
class Camera {
public:
    Vec3 position{0.0f, 0.0f, -1000.0f};
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;

    void SetPixelSize(int width, int height);
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    float Aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    // Screen x and y of a world point; z is its distance in front of the
    // camera (at or below zero for points behind it, which have no screen
    // place).
    Vec3 WorldToScreen(Vec3 world) const;
    // Where the ray through a screen point meets the plane z = planeZ;
    // nothing when the plane is behind the camera.
    std::optional<Vec3> ScreenToWorldOnPlane(Vec2 screen, float planeZ = 0.0f) const;
    // How many screen pixels one world unit covers at depth planeZ.
    float PixelsPerUnitAt(float planeZ) const;

    // The camera drawing the world by default (the table camera).
    static std::shared_ptr<Camera> Main();
    static void SetMain(std::shared_ptr<Camera> camera);

private:
    float FocalLength() const;

    int _pixelWidth = 540;
    int _pixelHeight = 960;
};

} // namespace kestal::fw
