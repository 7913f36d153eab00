/*
 * Walks the situations in order and calls act on each unretired one whose token id the pattern
 * names, until max is reached.
 */
#include "engine/VerbPatternMatches.h"

#include "content/model/VerbPattern.h"
#include "engine/SituationController.h"

namespace kestal {

void VerbPatternMatches::ForEach(const std::vector<std::shared_ptr<SituationController>>& situations,
                                 std::string_view pattern, int max,
                                 const std::function<void(SituationController&)>& act) {
    int count = 0;
    for (const auto& situation : situations) {
        if (!situation->IsRetired() && VerbPattern::Names(pattern, situation->GetTokenId())) {
            act(*situation);
            // Skipped situations use up none of max.
            ++count;
        }
        if (count >= max)
            return;
    }
}

} // namespace kestal
