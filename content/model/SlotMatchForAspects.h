#pragma once

#include <string>
#include <vector>

namespace kestal {

class ICompendium;

enum class SlotMatchForAspectsType { Okay = 0, RequiredAspectMissing = 1, ForbiddenAspectPresent = 2 };

// The outcome of testing a card against a slot, able to explain a refusal in
// the current language.
class SlotMatchForAspects {
public:
    SlotMatchForAspects(std::vector<std::string> problemAspectIds, SlotMatchForAspectsType matchType);

    static SlotMatchForAspects MatchOK();

    // "" for a match; otherwise the forbidden or required text, the labels of the
    // problem aspects joined by the "or" text, and the full stop. An id that
    // names no element is shown as the id itself.
    std::string GetProblemDescription(const ICompendium& compendium) const;

    std::vector<std::string> ProblemAspectIds;
    SlotMatchForAspectsType MatchType;
};

} // namespace kestal
