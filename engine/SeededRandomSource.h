#pragma once

#include "engine/IRandomSource.h"

#include <cstdint>
#include <random>

namespace kestal {

// A deterministic random source: the same seed gives the same sequence.
class SeededRandomSource : public IRandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : _engine(seed) {}

    int Range(int minInclusive, int maxInclusive) override;
    std::uint32_t NextKey() override;

private:
    std::mt19937_64 _engine;
};

} // namespace kestal
