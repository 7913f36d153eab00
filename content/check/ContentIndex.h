#pragma once

#include "content/compendium/ICompendium.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestal {

// The lookups the content check makes over and over, answered from tables
// built once: recipes by id and by verb, and the cards a deck can deal.
class ContentIndex {
public:
    explicit ContentIndex(const ICompendium& compendium);

    const ICompendium& Compendium() const { return _compendium; }
    // The first recipe of the id, as the rules take it; null for an unknown id.
    const Recipe* RecipeById(std::string_view id) const;
    // The recipes of a verb in file order, which is the order the recipe query tries them.
    const std::vector<const Recipe*>& RecipesOfVerb(std::string_view verbId) const;
    // An element by its plain id; levers name a previous run's card and give null.
    const Element* ElementById(std::string_view id) const;

    // Every card a deck can deal, "deck:" references followed, its default
    // card included when it has one. Late in a run, once every card that can
    // leave the decks (a unique card, a card of a uniqueness group) is in
    // play, or once a deck that never resets is drawn dry, fewer are left;
    // an empty id in the result means the deck can deal nothing at all.
    std::vector<std::string> CardsDealtBy(const IDeckSpec& deck, bool lateInTheRun) const;

    // "grove" for the Grove door, and so on.
    static std::string DoorName(PortalEffect door);
    // The three decks a door deals from: "voderu_grove", "voderu_grove1", "voderu_grove2".
    static std::vector<std::string> DoorDeckIds(PortalEffect door);

private:
    void AddDealtCards(const IDeckSpec& deck, bool lateInTheRun, std::vector<std::string>& cards,
                       std::vector<const IDeckSpec*>& decksSeen) const;
    bool CanLeaveTheDecks(const std::string& cardId) const;

    const ICompendium& _compendium;
    std::unordered_map<std::string_view, const Recipe*> _recipesById;
    std::unordered_map<std::string_view, std::vector<const Recipe*>> _recipesByVerb;
};

} // namespace kestal
