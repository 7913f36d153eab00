/*
 * Builds 4x4 transforms, multiplies them and applies or undoes them for column vectors, so the
 * rightmost factor of a product acts on a point first. Each builder starts from the identity a
 * default Mat4 holds and writes just the cells that differ. Angles are in degrees.
 */
#include "framework/gfx/Mat4.h"

#include <cmath>
#include <numbers>

namespace kestal::fw {

namespace {
float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
} // namespace

Mat4 Mat4::Translation(Vec3 offset) {
    Mat4 r;
    r.At(0, 3) = offset.x;
    r.At(1, 3) = offset.y;
    r.At(2, 3) = offset.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 factors) {
    Mat4 r;
    r.At(0, 0) = factors.x;
    r.At(1, 1) = factors.y;
    r.At(2, 2) = factors.z;
    return r;
}

Mat4 Mat4::RotationY(float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    Mat4 r;
    r.At(0, 0) = c;
    r.At(0, 2) = s;
    r.At(2, 0) = -s;
    r.At(2, 2) = c;
    return r;
}

Mat4 Mat4::RotationZ(float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    Mat4 r;
    r.At(0, 0) = c;
    r.At(0, 1) = -s;
    r.At(1, 0) = s;
    r.At(1, 1) = c;
    return r;
}

// With translation (10, 0, 0), a z turn of 90 and scale (2, 1, 1), the point (1, 0, 0) is scaled
// to (2, 0, 0), turned to (0, 2, 0) and placed at (10, 2, 0). A zero angle skips its product,
// which would be with the identity.
Mat4 Mat4::Trs(Vec3 translation, float yDegrees, float zDegrees, Vec3 scale) {
    Mat4 result = Translation(translation);
    if (yDegrees != 0.0f) {
        result = result * RotationY(yDegrees);
    }
    if (zDegrees != 0.0f) {
        result = result * RotationZ(zDegrees);
    }
    return result * Scale(scale);
}

// The sums go into a separate matrix, so assigning the product to one of its own operands, as Trs
// does, still reads unchanged values.
Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * other.At(k, column);
            }
            r.At(row, column) = sum;
        }
    }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 point) const {
    return {At(0, 0) * point.x + At(0, 1) * point.y + At(0, 2) * point.z + At(0, 3),
            At(1, 0) * point.x + At(1, 1) * point.y + At(1, 2) * point.z + At(1, 3),
            At(2, 0) * point.x + At(2, 1) * point.y + At(2, 2) * point.z + At(2, 3)};
}

// Leaves out column 3, so moving a transform does not change the directions it gives.
Vec3 Mat4::TransformDirection(Vec3 direction) const {
    return {At(0, 0) * direction.x + At(0, 1) * direction.y + At(0, 2) * direction.z,
            At(1, 0) * direction.x + At(1, 1) * direction.y + At(1, 2) * direction.z,
            At(2, 0) * direction.x + At(2, 1) * direction.y + At(2, 2) * direction.z};
}

Mat4 Mat4::InverseAffine() const {
    // The 3x3 part by cofactors, then the translation moved back through it.
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A zero scale factor makes the determinant 0 and would divide by it below.
    if (std::abs(det) < 1e-12f) {
        return Identity();
    }
    const float inv = 1.0f / det;
    Mat4 r;
    r.At(0, 0) = (e * i - f * h) * inv;
    r.At(0, 1) = (c * h - b * i) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = (f * g - d * i) * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = (c * d - a * f) * inv;
    r.At(2, 0) = (d * h - e * g) * inv;
    r.At(2, 1) = (b * g - a * h) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    // Undoing p = A * q + t gives q = inverse(A) * p - inverse(A) * t. With scale 2 and
    // translation 10 the new translation is -5, and 10 maps back to 0.
    const Vec3 t = r.TransformDirection({At(0, 3), At(1, 3), At(2, 3)});
    r.At(0, 3) = -t.x;
    r.At(1, 3) = -t.y;
    r.At(2, 3) = -t.z;
    return r;
}

} // namespace kestal::fw
