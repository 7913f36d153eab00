/*
 * Tests a card's aspects against a slot's forbidden and required aspects and reports the outcome
 * as a SlotMatchForAspects. A refusal for a forbidden aspect names just the first one found, while
 * a refusal for missing ones names the whole required list.
 */
#include "content/model/SlotSpecification.h"

#include "content/language/LanguageTable.h"

namespace kestal {

// Label copies the member Id, since the parameter has been moved from by then; this relies on Id
// being declared before Label.
SlotSpecification::SlotSpecification(std::string id) : Id(std::move(id)), Label(Id) {}

std::shared_ptr<SlotSpecification> SlotSpecification::CreatePrimarySlotSpecification() {
    auto slot = std::make_shared<SlotSpecification>(PRIMARY_SLOT);
    // Clears the "primary" that the constructor copied from the id.
    slot->Label = "";
    slot->Description = LanguageTable::Get("UI_EMPTYSPACE");
    return slot;
}

SlotMatchForAspects SlotSpecification::GetSlotMatchForAspects(const IAspectsDictionary& aspects) const {
    for (const auto& [forbiddenId, _] : Forbidden)
        if (aspects.Contains(forbiddenId))
            return SlotMatchForAspects({forbiddenId}, SlotMatchForAspectsType::ForbiddenAspectPresent);

    // Without this, an empty Required would skip the loop below and be refused as missing.
    if (Required.empty())
        return SlotMatchForAspects::MatchOK();
    for (const auto& [requiredId, level] : Required) {
        const int* present = aspects.Find(requiredId);
        if (present != nullptr && *present >= level)
            return SlotMatchForAspects::MatchOK();
    }
    return SlotMatchForAspects(Required.KeysAsList(), SlotMatchForAspectsType::RequiredAspectMissing);
}

} // namespace kestal
