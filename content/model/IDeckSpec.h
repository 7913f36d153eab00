#pragma once

#include "content/util/OrderedMap.h"

#include <string>
#include <vector>

namespace kestal {

class ICompendium;

// A deck's content definition. Its live state in a run is the engine's deck
// instance.
class IDeckSpec {
public:
    virtual ~IDeckSpec() = default;

    virtual const std::string& Id() const = 0;
    virtual const std::vector<std::string>& StartingCards() const = 0;
    virtual void SetStartingCards(std::vector<std::string> cards) = 0;
    virtual const std::string& DefaultCardId() const = 0; // may be empty: no card
    virtual void SetDefaultCardId(std::string id) = 0;
    virtual bool ResetOnExhaustion() const = 0;
    virtual void SetResetOnExhaustion(bool reset) = 0;
    virtual int DefaultDraws() const = 0; // draws when used as a recipe's internal deck
    virtual void SetDefaultDraws(int draws) = 0;
    virtual const std::string& Label() const = 0;
    virtual void SetLabel(std::string label) = 0;
    virtual const std::string& Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    virtual const OrderedMap<std::string>& DrawMessages() const = 0; // card id -> message
    virtual void SetDrawMessages(OrderedMap<std::string> messages) = 0;
    virtual const OrderedMap<std::string>& DefaultDrawMessages() const = 0;
    virtual void SetDefaultDrawMessages(OrderedMap<std::string> messages) = 0;

    // Records which starting cards belong to which uniqueness group. Throws
    // std::runtime_error for a deck without cards or a card that names no element.
    virtual void RegisterUniquenessGroups(const ICompendium& compendium) = 0;
    // The deck's cards of the group, or null when it has none.
    virtual const std::vector<std::string>* CardsInUniquenessGroup(std::string_view group) const = 0;
};

} // namespace kestal
