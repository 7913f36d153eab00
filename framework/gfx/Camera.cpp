/*
 * Projects world points to viewport pixels and back with one focal length in pixels: a point at
 * depth d in front of position.z is scaled by focal / d about the viewport centre, and the inverse
 * uses d / focal. The main camera is a shared static, created on first use.
 */
#include "framework/gfx/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal::fw {

namespace {
std::shared_ptr<Camera>& MainCamera() {
    static std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    return camera;
}
} // namespace

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel keeps Aspect from dividing by zero.
    _pixelWidth = std::max(width, 1);
    _pixelHeight = std::max(height, 1);
}

float Camera::FocalLength() const {
    // Dividing by 360 halves the angle while turning degrees into radians. 960 pixels at 60
    // degrees give 480 / tan 30 = about 831, so a plane 1000 units away gets about 0.83 pixels per
    // unit.
    const float halfAngle = std::clamp(fieldOfView, 0.01f, 179.0f) * std::numbers::pi_v<float> / 360.0f;
    return (static_cast<float>(_pixelHeight) / 2.0f) / std::tan(halfAngle);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 local = world - position;
    if (local.z <= 0.0f) {
        return {0.0f, 0.0f, local.z};
    }
    const float scale = FocalLength() / local.z;
    return {_pixelWidth / 2.0f + local.x * scale, _pixelHeight / 2.0f + local.y * scale, local.z};
}

std::optional<Vec3> Camera::ScreenToWorldOnPlane(Vec2 screen, float planeZ) const {
    const float depth = planeZ - position.z;
    if (depth <= 0.0f) {
        return std::nullopt;
    }
    const float scale = depth / FocalLength();
    return Vec3{position.x + (screen.x - _pixelWidth / 2.0f) * scale,
                position.y + (screen.y - _pixelHeight / 2.0f) * scale, planeZ};
}

float Camera::PixelsPerUnitAt(float planeZ) const {
    const float depth = planeZ - position.z;
    return depth > 0.0f ? FocalLength() / depth : 0.0f;
}

std::shared_ptr<Camera> Camera::Main() {
    return MainCamera();
}

void Camera::SetMain(std::shared_ptr<Camera> camera) {
    // Null installs a fresh default camera, so Main never returns null.
    MainCamera() = camera ? std::move(camera) : std::make_shared<Camera>();
}

} // namespace kestal::fw
