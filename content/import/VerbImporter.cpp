/*
 * Builds a BasicVerb from each entry in list order and stores it in the context's verb table under
 * its id. A fault thrown on the way ends the loop at that entry, and the verbs stored before it
 * stay in the table.
 */
#include "content/import/VerbImporter.h"

#include "content/import/ContentError.h"
#include "content/import/EntryFields.h"
#include "content/import/EntryReaders.h"
#include "content/import/ImportContext.h"
#include "content/model/BasicVerb.h"
#include "content/services/KestalConstants.h"

namespace kestal {

using K = KestalConstants;

void VerbImporter::ImportVerbs(const JsonList& verbs) {
    for (const JsonValue& item : verbs) {
        const JsonMap* entry = item.AsMap();
        if (!entry)
            throw ContentError("A verb entry should be a map");
        auto verb = std::make_shared<BasicVerb>(
            EntryFields::Text(*entry, K::KID), EntryFields::Text(*entry, K::KLABEL),
            EntryFields::Text(*entry, K::KDESCRIPTION), EntryFields::Boolean(*entry, "atStart"));
        if (const JsonList* slotEntries = EntryFields::List(*entry, K::KSLOTS)) {
            if (slotEntries->empty())
                throw ContentError("Verb " + verb->Id() + " has an empty list of slots");
            auto slots = EntryReaders::AddSlotsFromArrayList(*slotEntries, _context);
            // Several slots are only logged as a problem: the verb is still stored, but it gets
            // none of them, not even the first.
            if (slots.size() > 1)
                _context.LogProblem(verb->Id() +
                                    " has more than one slot specified - we should only have a primary slot");
            else
                verb->SetPrimarySlotSpecification(slots.front());
        }
        std::string id = verb->Id();
        // This looks in the context's whole table, so an id that was there before this call counts
        // as a duplicate too.
        if (_context.Verbs.Contains(id))
            throw ContentError("There is more than one verb with id " + id);
        _context.Verbs.Set(std::move(id), std::move(verb));
    }
}

} // namespace kestal
