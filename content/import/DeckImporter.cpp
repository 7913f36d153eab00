/*
 * Turns deck entries into DeckSpec objects and registers them in the shared ImportContext under
 * their ids. Fields are read one at a time, and a ContentError from one is logged there, so the
 * deck is still built with the rest. The duplicate check lies outside that protection: its error
 * leaves the import, while decks registered before it stay.
 */
#include "content/import/DeckImporter.h"

#include "content/import/ContentError.h"
#include "content/import/EntryFields.h"
#include "content/import/ImportContext.h"
#include "content/import/TableConversions.h"
#include "content/services/KestalConstants.h"

#include <algorithm>

namespace kestal {

using K = KestalConstants;

namespace {

// The prefix has to end in an opening quote, since the closing one is added after deckId.
// Exceptions other than ContentError pass through, and whatever step changed before it threw stays
// changed.
template <typename Step>
void Guarded(ImportContext& context, const char* prefix, const std::string& deckId, Step step) {
    try {
        step();
    } catch (const ContentError& e) {
        context.LogProblem(std::string(prefix) + deckId + "' - " + e.what());
    }
}

} // namespace

void DeckImporter::ImportDeckSpecs(const JsonList& decks) {
    for (const JsonValue& item : decks) {
        const JsonMap* entry = item.AsMap();
        const auto id = entry ? EntryFields::String(*entry, K::KID) : std::nullopt;
        if (!id) {
            _context.LogProblem("A deckSpec without an id was left out");
            continue;
        }
        // Reading comes before the duplicate check, so a repeated deck's own field problems are
        // logged before the throw.
        auto deck = PopulateDeckSpec(*entry, *id);
        if (_context.DeckSpecs.Contains(*id))
            throw ContentError("There is more than one deckSpec with id " + *id);
        _context.DeckSpecs.Set(*id, std::move(deck));
    }
}

std::shared_ptr<DeckSpec> DeckImporter::PopulateDeckSpec(const JsonMap& entry, const std::string& deckId) {
    std::vector<std::string> cards;
    // A card that is not text ends the loop but keeps the cards before it: "a", a map, "b" gives
    // just "a".
    Guarded(_context, "Problem importing drawable items for deckSpec '", deckId, [&] {
        if (const JsonList* spec = EntryFields::List(entry, K::KDECKSPEC))
            for (const JsonValue& card : *spec)
                cards.push_back(EntryFields::TextOf(card, K::KDECKSPEC));
    });
    // Read before the default card, which depends on it; a faulty value leaves false, so the
    // default card is then required.
    bool reset = false;
    Guarded(_context, "Problem importing resetOnExhaustion  for deckSpec '", deckId,
            [&] { reset = EntryFields::Boolean(entry, K::KRESETONEXHAUSTION); });
    std::string defaultCard;
    if (!reset)
        Guarded(_context, "Problem importing default card for deckSpec '", deckId,
                [&] { defaultCard = EntryFields::Text(entry, K::KDECKDEFAULTCARD); });

    auto deck = std::make_shared<DeckSpec>(deckId, cards, defaultCard, reset);
    Guarded(_context, "Problem importing defaultDraws  for deckSpec '", deckId, [&] {
        // Integer gives 0 for an absent key, which would overwrite the value DeckSpec starts with.
        if (entry.Contains(K::KDECKDEFAULTDRAWS))
            deck->SetDefaultDraws(EntryFields::Integer(entry, K::KDECKDEFAULTDRAWS));
    });
    Guarded(_context, "Problem importing drawmessages for deckSpec '", deckId, [&] {
        auto messages = TableConversions::HashtableToStringStringDictionary(
            EntryFields::Map(entry, K::KDECKSPEC_DRAWMESSAGES));
        if (!messages)
            return;
        // A message for an unlisted card is reported but kept.
        for (const auto& [card, _] : *messages)
            if (std::find(cards.begin(), cards.end(), card) == cards.end())
                _context.LogProblem("Deckspec " + deckId + " has a drawmessage for card " + card +
                                    ", but that card isn't in the list of drawable cards.");
        deck->SetDrawMessages(std::move(*messages));
    });
    Guarded(_context, "Problem importing defaultdrawmessages for deckSpec '", deckId, [&] {
        if (auto messages = TableConversions::HashtableToStringStringDictionary(
                EntryFields::Map(entry, K::KDECKSPEC_DEFAULTDRAWMESSAGES)))
            deck->SetDefaultDrawMessages(std::move(*messages));
    });
    Guarded(_context, "Problem importing label for deckSpec '", deckId, [&] {
        if (entry.Contains(K::KLABEL))
            deck->SetLabel(EntryFields::Text(entry, K::KLABEL));
    });
    Guarded(_context, "Problem importing description for deckSpec '", deckId, [&] {
        if (entry.Contains(K::KDESCRIPTION))
            deck->SetDescription(EntryFields::Text(entry, K::KDESCRIPTION));
    });
    return deck;
}

} // namespace kestal
