#pragma once

#include "framework/gfx/Vec3.h"

#include <array>

namespace kestal::fw {

// A column-major 4x4 transform for placing interface rectangles: translate,
// turn about the vertical axis (y) and the view axis (z), scale.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 offset);
    static Mat4 Scale(Vec3 factors);
    static Mat4 RotationY(float degrees);
    static Mat4 RotationZ(float degrees);
    // Translate * RotateY * RotateZ * Scale: the order in which a rectangle
    // is scaled, turned about its own pivot, then placed.
    static Mat4 Trs(Vec3 translation, float yDegrees, float zDegrees, Vec3 scale);

    Mat4 operator*(const Mat4& other) const;
    Vec3 TransformPoint(Vec3 point) const;
    Vec3 TransformDirection(Vec3 direction) const;
    // The inverse of an affine transform; identity when it is singular.
    Mat4 InverseAffine() const;

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }
};

} // namespace kestal::fw
