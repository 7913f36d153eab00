/*
 * Keeps a stack as soon as one criterion is met, so empty criteria match nothing, and the result
 * shares the stacks it was given.
 */
#include "engine/AspectMatchFilter.h"

#include <algorithm>

namespace kestal {

std::vector<std::shared_ptr<IElementStack>>
AspectMatchFilter::FilterElementStacks(const std::vector<std::shared_ptr<IElementStack>>& stacks) const {
    std::vector<std::shared_ptr<IElementStack>> matching;
    for (const auto& stack : stacks) {
        const AspectsDictionary aspects = stack->GetAspects(true);
        const bool matches =
            std::any_of(_filterCriteria.begin(), _filterCriteria.end(), [&](const auto& criterion) {
                const int* level = aspects.Find(criterion.first);
                // An absent aspect fails even a criterion of 0. For a criterion of 2, levels 2 and
                // 3 pass and 1 does not.
                return level != nullptr && *level >= criterion.second;
            });
        if (matches)
            matching.push_back(stack);
    }
    return matching;
}

} // namespace kestal
