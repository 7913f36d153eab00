#include "content/import/LegacyImporter.h"

#include "content/import/ContentError.h"
#include "content/import/EntryFields.h"
#include "content/import/ImportContext.h"
#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "content/services/KestalConstants.h"

namespace kestal {

using K = KestalConstants;

namespace {

std::vector<std::string> Texts(const JsonList* list, std::string_view what) {
    std::vector<std::string> texts;
    if (list)
        for (const JsonValue& item : *list)
            texts.push_back(EntryFields::TextOf(item, what));
    return texts;
}

} // namespace

// Endings are reported in the same words as legacies.
template <typename Import> void LegacyImporter::EachEntry(const JsonList& entries, Import import) {
    for (const JsonValue& item : entries) {
        const JsonMap* entry = item.AsMap();
        try {
            if (!entry)
                throw ContentError("not a map");
            (this->*import)(*entry);
        } catch (const ContentError&) {
            const auto id = entry ? EntryFields::String(*entry, K::KID) : std::nullopt;
            _context.LogProblem("Can't parse this legacy: " + id.value_or(""));
        }
    }
}

void LegacyImporter::ImportLegacies(const JsonList& legacies) {
    EachEntry(legacies, &LegacyImporter::ImportLegacy);
}

void LegacyImporter::ImportEndings(const JsonList& endings) {
    EachEntry(endings, &LegacyImporter::ImportEnding);
}

void LegacyImporter::ImportLegacy(const JsonMap& entry) {
    const std::string& id = EntryFields::Text(entry, K::KID);
    auto legacy = std::make_shared<Legacy>(
        id, EntryFields::Text(entry, K::KLABEL), EntryFields::Text(entry, K::KDESCRIPTION),
        EntryFields::Text(entry, K::KSTARTDESCRIPTION), EntryFields::Text(entry, K::KIMAGE),
        EntryFields::Text(entry, K::KFROMENDING),
        EntryFields::Boolean(entry, K::KAVAILABLEWITHOUTENDINGMATCH),
        Texts(EntryFields::List(entry, K::KEXCLUDESONENDING), K::KEXCLUDESONENDING),
        Texts(EntryFields::List(entry, K::KSTATUSBARELEMENTS), K::KSTATUSBARELEMENTS),
        entry.Contains(K::KSTARTINGVERBID) ? EntryFields::Text(entry, K::KSTARTINGVERBID) : "");
    if (const JsonMap* effects = EntryFields::Map(entry, K::KEFFECTS))
        for (const auto& [elementId, quantity] : *effects) {
            _context.LogIfNonexistentElementId(elementId, id, "(effects)");
            legacy->Effects.Set(elementId, EntryFields::IntegerOf(quantity, elementId));
        }
    if (_context.Legacies.Contains(id))
        throw ContentError("a legacy with this id was read before");
    _context.Legacies.Set(id, std::move(legacy));
}

void LegacyImporter::ImportEnding(const JsonMap& entry) {
    const std::string& id = EntryFields::Text(entry, K::KID);
    const EndingFlavour flavour =
        EntryFields::Text(entry, K::KFLAVOUR) == "Grand" ? EndingFlavour::Grand : EndingFlavour::Melancholy;
    auto ending = std::make_shared<Ending>(
        id, EntryFields::Text(entry, K::KLABEL), EntryFields::Text(entry, K::KDESCRIPTION),
        EntryFields::Text(entry, K::KIMAGE), flavour, EntryFields::Text(entry, K::KANIM),
        EntryFields::Text(entry, K::KACHIEVEMENT));
    if (_context.Endings.Contains(id))
        throw ContentError("an ending with this id was read before");
    _context.Endings.Set(id, std::move(ending));
}

} // namespace kestal
