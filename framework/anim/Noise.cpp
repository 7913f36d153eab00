/*
 * Computes gradient noise from a table of shuffled bytes. The table picks a gradient for each
 * corner of the unit cell around a point, and the four results are blended with smoothed weights.
 * The pattern repeats every 256 units along both axes.
 */
#include "framework/anim/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kestal::fw {

namespace {

// A fixed permutation built by a small integer hash, so the noise is the
// same on every run and every platform.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) {
            base[i] = static_cast<std::uint8_t>(i);
        }
        std::uint32_t state = 0x9e3779b9u;
        // Shuffles by swapping from the end down, so each byte value stays in the table exactly
        // once.
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            std::swap(base[i], base[(state >> 8) % static_cast<std::uint32_t>(i + 1)]);
        }
        // Doubled so that lookups need no wrapping: the largest index Perlin forms is 255 + 255 +
        // 1 = 511.
        std::array<std::uint8_t, 512> doubled{};
        for (int i = 0; i < 512; ++i) {
            doubled[i] = base[i & 255];
        }
        return doubled;
    }();
    return table;
}

// Goes from 0 to 1 with zero slope at both ends, so neighbouring cells join without a visible
// crease.
float Fade(float fraction) {
    return fraction * fraction * fraction * (fraction * (fraction * 6.0f - 15.0f) + 10.0f);
}

float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

} // namespace

float Noise::Perlin(float x, float y) {
    const auto& p = Permutation();
    // Floor keeps the fraction in range for negative input: -0.25 lies in cell -1, which the mask
    // turns into 255, with fraction 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const float bottom = std::lerp(Gradient(p[a], dx, dy), Gradient(p[b], dx - 1, dy), u);
    const float top = std::lerp(Gradient(p[a + 1], dx, dy - 1), Gradient(p[b + 1], dx - 1, dy - 1), u);
    // The raw value lies within about ±1; shift it into 0..1.
    return std::clamp((std::lerp(bottom, top, v) + 1.0f) / 2.0f, 0.0f, 1.0f);
}

} // namespace kestal::fw
