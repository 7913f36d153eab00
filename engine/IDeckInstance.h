#pragma once

#include "content/json/JsonValue.h"
#include "content/util/OrderedMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// A deck's live state in a run: the cards still to draw (the top is drawn
// next) and the starting cards removed for the rest of the run.
class IDeckInstance {
public:
    virtual ~IDeckInstance() = default;

    // Starting cards minus eliminated ones, shuffled.
    virtual void Reset() = 0;
    virtual const std::string& Id() const = 0;
    // The next card; the default card (possibly "") when empty and not reset.
    virtual std::string Draw() = 0;
    // Puts a card on top.
    virtual void Add(const std::string& elementId) = 0;
    // Bottom to top.
    virtual std::vector<std::string> GetCurrentCardsAsList() const = 0;
    virtual void EliminateCardWithId(const std::string& elementId) = 0;
    virtual OrderedMap<std::string> GetDefaultDrawMessages() const = 0;
    virtual OrderedMap<std::string> GetDrawMessages() const = 0;
    // Records the id once; a reset then leaves it out.
    virtual void TryAddToEliminatedCardsList(const std::string& elementId) = 0;
    virtual void EliminateCardsInUniquenessGroup(std::string_view elementUniquenessGroup) = 0;
    virtual const std::vector<std::string>& GetEliminatedCards() const = 0;

    // "1".."n" bottom to top (the card drawn next has the highest number) and
    // "eliminatedCards" with the eliminated ids in order.
    virtual JsonMap GetSaveData() const = 0;
};

} // namespace kestal
