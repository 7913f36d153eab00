#pragma once

#include "content/json/JsonValue.h"
#include "content/model/DeckSpec.h"

#include <memory>
#include <string>

namespace kestal {

class ImportContext;

// Decks of the deck files, and the internal deck a recipe may carry.
class DeckImporter {
public:
    explicit DeckImporter(ImportContext& context) : _context(context) {}

    // A deck without an id is reported and left out; a second deck of the
    // same id throws, ending the deck import.
    void ImportDeckSpecs(const JsonList& decks);
    // Every fault is reported under deckId, which internal decks have even
    // though their entry has no "id".
    std::shared_ptr<DeckSpec> PopulateDeckSpec(const JsonMap& entry, const std::string& deckId);

private:
    ImportContext& _context;
};

} // namespace kestal
