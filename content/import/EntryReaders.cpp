/*
 * Reads the nested shapes that entries have in common: slots, expulsions and recipe links. Nothing
 * is kept between calls. Faults in a slot's properties are logged to the context and the slot is
 * kept, while the other readers throw ContentError and leave the report to their caller.
 */
#include "content/import/EntryReaders.h"

#include "content/import/ContentError.h"
#include "content/import/EntryFields.h"
#include "content/import/ImportContext.h"
#include "content/import/TableConversions.h"
#include "content/services/KestalConstants.h"

namespace kestal {

using K = KestalConstants;

std::vector<std::shared_ptr<SlotSpecification>> EntryReaders::AddSlotsFromArrayList(const JsonList& slots,
                                                                                    ImportContext& context) {
    std::vector<std::shared_ptr<SlotSpecification>> result;
    for (const JsonValue& item : slots) {
        const JsonMap* entry = item.AsMap();
        if (!entry)
            throw ContentError("a slot should be a map");
        // The id is read outside the try, so a slot without one throws and the caller gets no list
        // at all. A later fault keeps the slot with the properties read before it.
        auto slot = std::make_shared<SlotSpecification>(EntryFields::Text(*entry, K::KID));
        try {
            ReadSlotProperties(*entry, *slot);
        } catch (const ContentError& e) {
            context.LogProblem("Couldn't retrieve slot " + slot->Id + " - " + e.what());
        }
        result.push_back(std::move(slot));
    }
    return result;
}

void EntryReaders::ReadSlotProperties(const JsonMap& entry, SlotSpecification& slot) {
    if (entry.Contains(K::KLABEL))
        slot.Label = EntryFields::Text(entry, K::KLABEL);
    if (entry.Contains(K::KDESCRIPTION))
        slot.Description = EntryFields::Text(entry, K::KDESCRIPTION);
    // A fault in the label or description skips everything from here on, leaving these at their
    // starting values.
    slot.Greedy = EntryFields::FlagTrue(entry, K::KGREEDY);
    slot.Consumes = EntryFields::FlagTrue(entry, K::KCONSUMES);
    slot.NoAnim = EntryFields::FlagTrue(entry, K::KNOANIM);
    if (entry.Contains(K::KACTIONID))
        slot.ForVerb = EntryFields::Text(entry, K::KACTIONID);
    // The aspect is passed as the name to report, so a bad level is announced under its aspect.
    if (const JsonMap* required = EntryFields::Map(entry, K::KREQUIRED))
        for (const auto& [aspect, level] : *required)
            slot.Required.Set(aspect, EntryFields::IntegerOf(level, aspect));
    if (const JsonMap* forbidden = EntryFields::Map(entry, K::KFORBIDDEN))
        for (const auto& [aspect, level] : *forbidden)
            slot.Forbidden.Set(aspect, EntryFields::IntegerOf(level, aspect));
}

std::optional<Expulsion> EntryReaders::GetExpulsionDetailsIfAny(const JsonMap& entry) {
    const JsonMap* expulsionEntry = EntryFields::Map(entry, K::KEXPULSION);
    if (!expulsionEntry)
        return std::nullopt;
    const JsonMap* filter = EntryFields::Map(*expulsionEntry, K::KFILTER);
    // No expulsion is fine, but one without a filter is an error. The limit is read leniently,
    // with bad text giving 0, while the filter's levels are strict.
    if (!filter)
        throw ContentError("an expulsion needs a 'filter' map");
    Expulsion expulsion;
    expulsion.Limit = EntryFields::Number(*expulsionEntry, K::KLIMIT);
    for (const auto& [aspect, level] : *filter)
        expulsion.Filter.Set(aspect, EntryFields::IntegerOf(level, aspect));
    return expulsion;
}

LinkedRecipeDetails EntryReaders::ReadLink(const JsonMap& entry) {
    const std::string& id = EntryFields::Text(entry, K::KID);
    auto challenges =
        TableConversions::HashtableToStringStringDictionary(EntryFields::Map(entry, K::KCHALLENGES));
    int chance = EntryFields::Integer(entry, K::KCHANCE);
    // An unspecified chance means 100 for a plain link but stays 0 when there are challenges. A
    // given chance of 30 is kept in both cases.
    if (chance == 0)
        chance = challenges ? 0 : 100;
    return LinkedRecipeDetails(id, chance, EntryFields::Boolean(entry, K::KADDITIONAL),
                               GetExpulsionDetailsIfAny(entry),
                               challenges.value_or(OrderedMap<std::string>{}));
}

} // namespace kestal
