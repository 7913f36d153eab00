#pragma once

#include <cstdint>
#include <random>

namespace kestal::fw {

// The game's default random source. Rules that need a repeatable sequence
// take their own source; tests seed this one.
class Random {
public:
    static int Range(int minInclusive, int maxInclusive);
    // Uniform in [0, 1); never returns 1.
    static float Value();
    static void Seed(std::uint64_t seed);
    static std::mt19937_64& Engine();
    static void ResetForTests();
};

} // namespace kestal::fw
