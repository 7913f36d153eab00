/*
 * Holds a deck's definition and sorts its starting cards by the uniqueness group of their
 * elements. RegisterUniquenessGroups needs the cards set and their elements present in the
 * compendium; CardsInUniquenessGroup then reads the recorded map.
 */
#include "content/model/DeckSpec.h"

#include "content/compendium/ICompendium.h"
#include "content/services/KestalConstants.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

DeckSpec::DeckSpec(std::string id, std::vector<std::string> startingCards, std::string defaultCardId,
                   bool resetOnExhaustion)
    : _id(std::move(id)), _startingCards(std::move(startingCards)), _defaultCardId(std::move(defaultCardId)),
      _resetOnExhaustion(resetOnExhaustion) {}

void DeckSpec::RegisterUniquenessGroups(const ICompendium& compendium) {
    if (_startingCards.empty())
        throw std::runtime_error(
            "We're trying to register uniqueness groups for a DeckSpec before populating it with cards.");
    for (const auto& cardId : _startingCards) {
        if (cardId.starts_with(KestalConstants::DECK_PREFIX))
            continue;
        const auto element = compendium.GetElementById(cardId);
        // A throw here leaves the groups of the cards before this one recorded.
        if (!element)
            throw std::runtime_error("Can't find element '" + cardId + " from deck id " + _id + "'");
        if (!element->UniquenessGroup)
            continue;
        auto& cards = _uniquenessGroupsWithCards[*element->UniquenessGroup];
        // A card listed twice in the deck, or a second registration, still gives one entry in its
        // group.
        if (std::find(cards.begin(), cards.end(), cardId) == cards.end())
            cards.push_back(cardId);
    }
}

const std::vector<std::string>* DeckSpec::CardsInUniquenessGroup(std::string_view group) const {
    return _uniquenessGroupsWithCards.Find(group);
}

} // namespace kestal
