/*
 * The three-float counterpart of Vec2, with the same by-value arithmetic and conversions both ways
 * between the two.
 */
#pragma once

#include "framework/gfx/Vec2.h"

namespace kestal::fw {

// A point in the world: x right, y up, z away from the viewer.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and then lies at z = 0.
    constexpr Vec3(Vec2 point, float z_ = 0.0f) : x(point.x), y(point.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float factor) const { return {x / factor, y / factor, z / factor}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec3&) const = default;

    // Simply drops z; no perspective is applied.
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Blends z as well, and a fraction outside 0 to 1 runs past the ends.
    static constexpr Vec3 Lerp(Vec3 from, Vec3 to, float fraction) { return from + (to - from) * fraction; }
};

} // namespace kestal::fw
