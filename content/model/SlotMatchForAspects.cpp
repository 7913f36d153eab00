/*
 * Holds the outcome of a slot test and words the refusal for the player. A match carries no
 * problem ids and gives an empty description. A refusal is put together from a leading text, the
 * names of the problem aspects with a separator between them, and a closing text, so the word
 * order is fixed here and only the pieces come from the language table.
 */
#include "content/model/SlotMatchForAspects.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"

namespace kestal {

SlotMatchForAspects::SlotMatchForAspects(std::vector<std::string> problemAspectIds,
                                         SlotMatchForAspectsType matchType)
    : ProblemAspectIds(std::move(problemAspectIds)), MatchType(matchType) {}

SlotMatchForAspects SlotMatchForAspects::MatchOK() {
    return SlotMatchForAspects({}, SlotMatchForAspectsType::Okay);
}

std::string SlotMatchForAspects::GetProblemDescription(const ICompendium& compendium) const {
    if (MatchType == SlotMatchForAspectsType::Okay)
        return "";
    std::string description = LanguageTable::GetOrEmpty(
        MatchType == SlotMatchForAspectsType::ForbiddenAspectPresent ? "UI_ASPECTSFORBIDDEN"
                                                                     : "UI_ASPECTSREQUIRED");
    const std::string separator = LanguageTable::GetOrEmpty("UI_OR");
    // The separator goes in front of each id but the first, so ids a and b give a, separator, b,
    // with none left over at the end. An empty list leaves just the leading text and the full
    // stop.
    for (std::size_t i = 0; i < ProblemAspectIds.size(); ++i) {
        if (i > 0)
            description += separator;
        // Slot aspect ids are not checked on import, so one may name no element.
        const auto element = compendium.GetElementById(ProblemAspectIds[i]);
        description += element ? element->Label : ProblemAspectIds[i];
    }
    return description + LanguageTable::GetOrEmpty("UI_FULLSTOP");
}

} // namespace kestal
