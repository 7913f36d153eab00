#pragma once

namespace kestal::fw {

// Smooth gradient noise in the plane, deterministic for a point.
struct Noise {
    // Roughly in 0..1 (clamped), 0.5 on every integer lattice point.
    static float Perlin(float x, float y);
};

} // namespace kestal::fw
