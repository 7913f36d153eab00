#pragma once

#include "content/json/JsonValue.h"
#include "saves/SavedGame.h"

namespace kestal {

// Reads the parsed maps of an active save into a SavedGame. Everything that
// would make the load fail (a record name or a situation state that does not
// exist, a situation without its verb) throws std::runtime_error here, before
// the game is touched; everything that can be done without (numbers that do
// not parse, cards of no quantity, gaps in a deck) is read the forgiving way
// and logged.
class SavedGameReader {
public:
    // The most cards one saved stack may hold. A damaged or crafted save can
    // say anything, and totals over the table must stay far from overflow.
    static constexpr int MaxStackQuantity = 100000;
    // The largest size, either way, of a saved card's mutation, for the same
    // reason: a card's aspects count once per card in the totals.
    static constexpr int MaxMutationLevel = 100000;

    static SavedGame Read(const JsonMap& htSave);
    // Save location -> stack object, in the map's order; cards with a
    // quantity of 0 or less are left out.
    static std::vector<ElementStackSpecification> ReadStacks(const JsonMap* stacks);
};

} // namespace kestal
