/*
 * Decides whether a recipe's requirements are met by the aspects in context. Three requirement
 * maps are each checked against their own set of aspects, and their entries go through one shared
 * threshold test. All entries must pass, so the first failure ends the check.
 */
#include "content/model/Recipe.h"

#include "content/util/NumberParsing.h"

#include <cstdint>

namespace kestal {

bool Recipe::CheckRequirementsSatisfiedForContext(const IAspectsDictionary& aspectsToCheck,
                                                  const std::pair<const std::string, std::string>& req) {
    return CheckRequirementsSatisfiedForContext(aspectsToCheck, req.first, req.second);
}

bool Recipe::CheckRequirementsSatisfiedForContext(const IAspectsDictionary& aspectsToCheck,
                                                  std::string_view key, std::string_view value) {
    // Text that doesn't parse as an integer is taken as an aspect id: if the value names an aspect
    // at level 3, the threshold is 3.
    const std::optional<int> number = ParseIntAllowingBlanks(value);
    // 64 bits, so that negating the most negative threshold is defined.
    const std::int64_t threshold = number ? *number : aspectsToCheck.AspectValue(value);
    const std::int64_t level = aspectsToCheck.AspectValue(key);
    // With threshold 2, level 2 passes and 1 fails; with -2, level 1 passes and 2 fails. To ask
    // for none of an aspect the threshold is -1, which needs a level below 1.
    return threshold >= 0 ? level >= threshold : level < -threshold;
}

namespace {

bool AllSatisfied(const OrderedMap<std::string>& requirements, const IAspectsDictionary* aspects) {
    // An empty map asks for nothing, so it passes even when aspects is null.
    if (requirements.empty())
        return true;
    // An absent map is read as empty; the recipe query refuses absent maps first.
    static const IAspectsDictionary noAspects;
    const IAspectsDictionary& against = aspects != nullptr ? *aspects : noAspects;
    for (const auto& [key, value] : requirements)
        if (!Recipe::CheckRequirementsSatisfiedForContext(against, key, value))
            return false;
    return true;
}

} // namespace

bool Recipe::RequirementsSatisfiedBy(const AspectsInContext& aspectsInContext) const {
    return AllSatisfied(Requirements, aspectsInContext.AspectsInSituation().get()) &&
           AllSatisfied(TableReqs, aspectsInContext.AspectsOnTable().get()) &&
           AllSatisfied(ExtantReqs, aspectsInContext.AspectsExtant().get());
}

} // namespace kestal
