/*
 * Numbers each distinct pairing of element and mutations, then remembers per slot whether that
 * form fits, so the aspect match runs once per slot and form.
 */
#include "content/check/CardForms.h"

namespace kestal {

CardForms::FormId CardForms::FormOf(const Element& element, const AspectsDictionary& mutations) {
    std::string key = element.Id;
    // Mutation order is part of the key: "card1|lore=2|edge=1" and "card1|edge=1|lore=2" become
    // two forms.
    for (const auto& [aspect, level] : mutations)
        key += "|" + aspect + "=" + std::to_string(level);
    const auto [found, added] = _formsByKey.try_emplace(std::move(key), static_cast<FormId>(_forms.size()));
    if (added) {
        AspectsDictionary aspects = element.AspectsIncludingSelf();
        aspects.CombineAspects(mutations);
        _forms.push_back({&element, std::move(aspects)});
    }
    return found->second;
}

bool CardForms::Fits(const SlotSpecification* slot, FormId form) {
    if (!slot)
        return true;
    std::vector<char>& answers = _fits[slot];
    // 0 means not yet asked, 1 fits, 2 does not; forms added since the last resize start at 0.
    if (answers.size() <= static_cast<std::size_t>(form))
        answers.resize(_forms.size(), 0);
    char& answer = answers[form];
    if (answer == 0)
        answer = slot->GetSlotMatchForAspects(_forms[form].aspects).MatchType == SlotMatchForAspectsType::Okay
                     ? 1
                     : 2;
    return answer == 1;
}

} // namespace kestal
