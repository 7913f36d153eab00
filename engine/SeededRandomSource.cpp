/*
 * Both methods advance one shared engine, so call order shapes later results; Range draws nothing
 * when max is not above min.
 */
#include "engine/SeededRandomSource.h"

namespace kestal {

int SeededRandomSource::Range(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(_engine);
}

std::uint32_t SeededRandomSource::NextKey() {
    return static_cast<std::uint32_t>(_engine() >> 32);
}

} // namespace kestal
