#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kestal {

class SituationController;

// The situations a recipe's halt or delete entry acts on: those whose token
// id the entry's VerbPattern names, up to its count.
class VerbPatternMatches {
public:
    // Acts on the named situations, in the given order, until max have been
    // acted on. The count is checked after each situation, so with a max of 0
    // or less the first situation is still examined (and acted on when it is
    // named). Situations retired meanwhile are passed over.
    static void ForEach(const std::vector<std::shared_ptr<SituationController>>& situations,
                        std::string_view pattern, int max,
                        const std::function<void(SituationController&)>& act);
};

} // namespace kestal
