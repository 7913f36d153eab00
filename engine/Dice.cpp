/*
 * Rolls 1 to 100 from a generator seeded once at construction, after giving the optional override
 * first say.
 */
#include "engine/Dice.h"

namespace kestal {

Dice::Dice(std::shared_ptr<IRollOverride> rollOverride)
    : Dice(std::move(rollOverride), std::random_device{}()) {}

Dice::Dice(std::shared_ptr<IRollOverride> rollOverride, std::uint64_t seed)
    : _random(seed), _rollOverride(std::move(rollOverride)) {}

int Dice::Rolld100(const Recipe* recipe) {
    if (_rollOverride) {
        const int queued = _rollOverride->PopNextOverrideValue(recipe);
        // Zero or less counts as nothing queued and falls through to the generator.
        if (queued > 0)
            return queued;
    }
    return std::uniform_int_distribution<int>(1, 100)(_random);
}

} // namespace kestal
