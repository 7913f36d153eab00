#pragma once

#include "content/model/AspectsInContext.h"
#include "content/model/LinkedRecipeDetails.h"

namespace kestal {

// The chance of a link raised by its challenges: the best of the link's own
// chance and each challenged aspect's chance under its convention, reading
// only the aspects inside the situation.
class ChallengeArbiter {
public:
    static constexpr const char* BASE_CONVENTION = "base";
    static constexpr const char* ADVANCED_CONVENTION = "advanced";

    ChallengeArbiter(const AspectsInContext& aspectsToConsider, const LinkedRecipeDetails& link)
        : _aspectsInSituation(aspectsToConsider.AspectsInSituation().get()), _link(link) {}

    // Throws std::runtime_error for a convention other than "base" or "advanced".
    int GetArbitratedChance() const;

    static int ChanceForBaseConvention(int aspectLevel);
    static int ChanceForAdvancedConvention(int aspectLevel);

private:
    const IAspectsDictionary* _aspectsInSituation;
    const LinkedRecipeDetails& _link;
};

} // namespace kestal
