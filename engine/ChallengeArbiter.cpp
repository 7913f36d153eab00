/*
 * Starts from the link's own chance and lets each challenge raise it, never lower it, with one
 * step function per convention turning a level into a chance.
 */
#include "engine/ChallengeArbiter.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

int ChallengeArbiter::GetArbitratedChance() const {
    int chance = _link.Chance();
    for (const auto& [aspectId, convention] : _link.Challenges()) {
        // Without situation aspects each level is 0, which adds nothing under either convention.
        const int level = _aspectsInSituation ? _aspectsInSituation->AspectValue(aspectId) : 0;
        if (convention == BASE_CONVENTION)
            chance = std::max(chance, ChanceForBaseConvention(level));
        else if (convention == ADVANCED_CONVENTION)
            chance = std::max(chance, ChanceForAdvancedConvention(level));
        else
            throw std::runtime_error("We don't know what to do with this difficulty convention: " +
                                     convention);
    }
    // A link at 20 with level 5 under both conventions gets 70 from base and 10 from advanced, so
    // 70.
    return chance;
}

int ChallengeArbiter::ChanceForBaseConvention(int aspectLevel) {
    if (aspectLevel >= 10)
        return 90;
    if (aspectLevel >= 5)
        return 70;
    if (aspectLevel >= 1)
        return 30;
    return 0;
}

// Level 10 gives 30 here but 90 under the base convention.
int ChallengeArbiter::ChanceForAdvancedConvention(int aspectLevel) {
    if (aspectLevel >= 20)
        return 90;
    if (aspectLevel >= 15)
        return 70;
    if (aspectLevel >= 10)
        return 30;
    if (aspectLevel >= 5)
        return 10;
    return 0;
}

} // namespace kestal
