#include "framework/Random.h"

#include <utility>

namespace kestal::fw {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

int Random::Range(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive)
        std::swap(minInclusive, maxInclusive);
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Engine());
}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly, so the result is
    // uniform and below 1 (generate_canonical may round up to 1).
    return static_cast<float>(Engine()() >> 40) * (1.0f / 16777216.0f);
}

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

void Random::ResetForTests() {
    Engine().seed(std::mt19937_64::default_seed);
}

} // namespace kestal::fw
