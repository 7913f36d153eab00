#pragma once

#include "content/compendium/IGameEntityStorage.h"
#include "engine/DrawWithMessage.h"
#include "engine/IDeckInstance.h"
#include "engine/IRandomSource.h"

#include <memory>
#include <string>

namespace kestal {

// Deals from the run's decks, following "deck:" references, and keeps unique
// cards out of every deck once they are in play.
class Dealer {
public:
    explicit Dealer(IGameEntityStorage& storage, std::shared_ptr<IRandomSource> random = nullptr);

    // The card id, or "" for no card. A reference to a deck the run lacks, or a
    // chain of references that comes back to a deck already drawn from, gives ""
    // with an error logged instead of failing or never ending.
    std::string Deal(IDeckInstance& deck);
    // The first deck's own message for the card, else one of its default
    // messages at random, else none.
    DrawWithMessage DealWithMessage(IDeckInstance& deck);

    void IndicateUniqueCardManifested(const std::string& elementId);
    void RemoveFromAllDecksIfInUniquenessGroup(std::string_view uniquenessGroup);

private:
    IGameEntityStorage& _storage;
    std::shared_ptr<IRandomSource> _random;
};

} // namespace kestal
