/*
 * A plain pair of floats passed by value, with arithmetic that returns new values; the compound
 * operators reuse the binary ones, and every length goes through SqrMagnitude.
 */
#pragma once

#include <cmath>

namespace kestal::fw {

// A 2D point or direction in canvas units or pixels.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float factor) const { return {x / factor, y / factor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    // Exact comparison without tolerance, so results of different calculations may differ in the
    // last bit.
    constexpr bool operator==(const Vec2&) const = default;

    // Component-wise product.
    constexpr Vec2 Scaled(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr float Dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Avoids the square root; compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec2 Normalized() const {
        const float length = Magnitude();
        // Too short a vector gives zero instead of a division by almost nothing; (3, 4) has length
        // 5 and gives (0.6, 0.8).
        return length > 1e-5f ? *this / length : Vec2{};
    }
    static float Distance(Vec2 from, Vec2 to) { return (from - to).Magnitude(); }
    // The fraction is not clamped: 1.5 between (0, 0) and (10, 0) gives (15, 0).
    static constexpr Vec2 Lerp(Vec2 from, Vec2 to, float fraction) { return from + (to - from) * fraction; }
};

} // namespace kestal::fw
