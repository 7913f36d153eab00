#pragma once

#include "content/model/AspectsDictionary.h"
#include "seams/IElementStack.h"

#include <memory>
#include <vector>

namespace kestal {

// Picks the stacks an expelling recipe takes along: those with any of the
// criteria's aspects (own element included) at or above its level.
class AspectMatchFilter {
public:
    explicit AspectMatchFilter(AspectsDictionary filterCriteria)
        : _filterCriteria(std::move(filterCriteria)) {}

    // A new list, in the stacks' order.
    std::vector<std::shared_ptr<IElementStack>>
    FilterElementStacks(const std::vector<std::shared_ptr<IElementStack>>& stacks) const;

private:
    AspectsDictionary _filterCriteria;
};

} // namespace kestal
