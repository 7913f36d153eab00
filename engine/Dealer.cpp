/*
 * Draws a card by following deck references through the storage until a plain card id turns up,
 * then pairs it with a message from the deck first asked. The same storage lets unique cards be
 * struck from the run's decks. The dealer holds no deal state between calls, so a short-lived one
 * will do, as in ElementStack's set-up.
 */
#include "engine/Dealer.h"

#include "content/services/KestalConstants.h"
#include "engine/RulesRandom.h"
#include "framework/GameLog.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace kestal {
namespace {

bool IsDeckReference(const std::string& id) {
    return id.starts_with(KestalConstants::DECK_PREFIX);
}

// Removes the prefix wherever it occurs, not just in front: "deck:deck:a" becomes "a". The search
// resumes at the erased position, so a prefix that moves into that place is found too.
std::string WithoutDeckPrefixes(std::string id) {
    const std::string prefix = KestalConstants::DECK_PREFIX;
    for (auto at = id.find(prefix); at != std::string::npos; at = id.find(prefix, at))
        id.erase(at, prefix.size());
    return id;
}

} // namespace

Dealer::Dealer(IGameEntityStorage& storage, std::shared_ptr<IRandomSource> random)
    : _storage(storage), _random(RulesRandom::OrShared(std::move(random))) {}

std::string Dealer::Deal(IDeckInstance& deck) {
    // The first deck counts as visited from the start. If A draws "deck:B" and B draws "deck:A",
    // inserting A fails and the deal ends.
    std::set<std::string> decksDrawnFrom{deck.Id()};
    std::string id = deck.Draw();
    while (IsDeckReference(id)) {
        const std::string referencedId = WithoutDeckPrefixes(id);
        auto referenced = _storage.GetDeckInstanceById(referencedId);
        if (!referenced) {
            fw::GameLog::Log("Deck '" + deck.Id() + "' refers to deck '" + referencedId +
                                 "', which this run doesn't have: no card dealt",
                             fw::MessageLevel::Error);
            return "";
        }
        // Checked before drawing, so a deck met a second time loses no further card.
        if (!decksDrawnFrom.insert(referencedId).second) {
            fw::GameLog::Log("Deck '" + deck.Id() + "' refers back to deck '" + referencedId +
                                 "' in a loop of deck references: no card dealt",
                             fw::MessageLevel::Error);
            return "";
        }
        id = referenced->Draw();
    }
    return id;
}

DrawWithMessage Dealer::DealWithMessage(IDeckInstance& deck) {
    // Messages come from the deck passed in, even when a referenced deck supplied the card.
    DrawWithMessage draw{Deal(deck), std::nullopt};
    const auto messages = deck.GetDrawMessages();
    if (const std::string* own = messages.Find(draw.DrawnCard)) {
        draw.WithMessage = *own;
        return draw;
    }
    const auto defaults = deck.GetDefaultDrawMessages();
    if (!defaults.empty()) {
        // The empty case is excluded above, so the upper bound is at least 0; three defaults give
        // the bounds 0 and 2.
        const int pick = _random->Range(0, static_cast<int>(defaults.size()) - 1);
        draw.WithMessage = std::next(defaults.begin(), pick)->second;
    }
    return draw;
}

void Dealer::IndicateUniqueCardManifested(const std::string& elementId) {
    for (const auto& deck : _storage.DeckInstances())
        deck->EliminateCardWithId(elementId);
}

void Dealer::RemoveFromAllDecksIfInUniquenessGroup(std::string_view uniquenessGroup) {
    for (const auto& deck : _storage.DeckInstances())
        deck->EliminateCardsInUniquenessGroup(uniquenessGroup);
}

} // namespace kestal
