#pragma once

#include "engine/IDice.h"
#include "engine/IRollOverride.h"

#include <cstdint>
#include <memory>
#include <random>

namespace kestal {

// A uniform d100, unless the roll override has a value queued. No override
// behaves as an empty queue.
class Dice : public IDice {
public:
    explicit Dice(std::shared_ptr<IRollOverride> rollOverride);
    Dice(std::shared_ptr<IRollOverride> rollOverride, std::uint64_t seed);

    int Rolld100(const Recipe* recipe) override;

private:
    std::mt19937_64 _random;
    std::shared_ptr<IRollOverride> _rollOverride;
};

} // namespace kestal
