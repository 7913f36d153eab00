#pragma once

#include <cstdint>

namespace kestal {

// The rules' own randomness for everything that is not a d100 chance: deck
// shuffles, default draw messages, legacy choice and the chronicle's follower
// pick. Injected so that tests can seed or script it.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    // Uniform in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxInclusive) = 0;
    // A uniform sort key: shuffles give each item one and sort stably.
    virtual std::uint32_t NextKey() = 0;
};

} // namespace kestal
