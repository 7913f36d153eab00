/*
 * Builds lookup tables over a compendium's recipes and works out which cards its decks can deal.
 * The constructor fills the tables in one pass; after that the index is read without being
 * changed. Dealt cards are gathered by a recursive walk through deck references, which keeps a
 * list of visited decks and skips duplicate cards. The tables hold plain pointers and string views
 * into the recipes, so the compendium must outlive the index and keep its recipes in place.
 */
#include "content/check/ContentIndex.h"

#include "content/services/KestalConstants.h"

#include <algorithm>

namespace kestal {
namespace {

constexpr std::string_view DeckReference = "deck:";

constexpr std::pair<PortalEffect, const char*> DoorNames[] = {
    {PortalEffect::Grove, "grove"},       {PortalEffect::NorthDoor, "northdoor"},
    {PortalEffect::EastDoor, "eastdoor"}, {PortalEffect::SouthDoor, "southdoor"},
    {PortalEffect::WestDoor, "westdoor"}, {PortalEffect::HighGate, "highgate"},
};

} // namespace

ContentIndex::ContentIndex(const ICompendium& compendium) : _compendium(compendium) {
    for (const auto& recipe : compendium.GetAllRecipesAsList()) {
        // On a duplicate id the first recipe keeps its place here, while the later one still joins
        // its verb's list below.
        _recipesById.try_emplace(recipe->Id, recipe.get());
        if (recipe->ActionId)
            _recipesByVerb[*recipe->ActionId].push_back(recipe.get());
    }
}

const Recipe* ContentIndex::RecipeById(std::string_view id) const {
    const auto found = _recipesById.find(id);
    return found == _recipesById.end() ? nullptr : found->second;
}

const std::vector<const Recipe*>& ContentIndex::RecipesOfVerb(std::string_view verbId) const {
    // The static empty list gives an unknown verb something to return by reference.
    static const std::vector<const Recipe*> none;
    const auto found = _recipesByVerb.find(verbId);
    return found == _recipesByVerb.end() ? none : found->second;
}

const Element* ContentIndex::ElementById(std::string_view id) const {
    const auto* element = _compendium.GetAllElementsAsDictionary().Find(id);
    return element ? element->get() : nullptr;
}

std::vector<std::string> ContentIndex::CardsDealtBy(const IDeckSpec& deck, bool lateInTheRun) const {
    std::vector<std::string> cards;
    std::vector<const IDeckSpec*> decksSeen;
    AddDealtCards(deck, lateInTheRun, cards, decksSeen);
    return cards;
}

void ContentIndex::AddDealtCards(const IDeckSpec& deck, bool lateInTheRun, std::vector<std::string>& cards,
                                 std::vector<const IDeckSpec*>& decksSeen) const {
    // A reference loop deals nothing new the second time round.
    if (std::find(decksSeen.begin(), decksSeen.end(), &deck) != decksSeen.end())
        return;
    decksSeen.push_back(&deck);
    const auto add = [&](const std::string& card) {
        if (std::find(cards.begin(), cards.end(), card) == cards.end())
            cards.push_back(card);
    };
    // Lets the end of the method see whether this deck, or a deck it refers to, added a card.
    const std::size_t before = cards.size();
    // Late in a run, a deck that does not reset skips its starting cards and falls through to the
    // default card. One that resets keeps its plain cards: with one unique and one plain card, it
    // still deals the plain one.
    if (!lateInTheRun || deck.ResetOnExhaustion()) {
        for (const std::string& card : deck.StartingCards()) {
            if (card.starts_with(DeckReference)) {
                // A reference to an unknown deck adds nothing.
                if (const auto referenced = _compendium.GetDeckSpecById(card.substr(DeckReference.size())))
                    AddDealtCards(*referenced, lateInTheRun, cards, decksSeen);
            } else if (!lateInTheRun || !CanLeaveTheDecks(card)) {
                add(card);
            }
        }
    }
    // A deck with nothing left deals its default card, or nothing.
    if (lateInTheRun && cards.size() == before)
        add(deck.DefaultCardId());
}

std::string ContentIndex::DoorName(PortalEffect door) {
    for (const auto& [value, name] : DoorNames)
        if (value == door)
            return name;
    // Reached by a door that has no row in the table.
    return "none";
}

std::vector<std::string> ContentIndex::DoorDeckIds(PortalEffect door) {
    const std::string first = KestalConstants::VODERU_DECKID_PREFIX + DoorName(door);
    // The order counts: DoorDealFault deals from the decks in this sequence.
    return {first, first + "1", first + "2"};
}

// An id without an element counts as a card that stays in its deck.
bool ContentIndex::CanLeaveTheDecks(const std::string& cardId) const {
    const Element* element = ElementById(cardId);
    return element && (element->Unique || element->UniquenessGroup);
}

} // namespace kestal
