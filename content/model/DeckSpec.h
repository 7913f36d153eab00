/*
 * Keeps a deck's definition in plain fields behind the IDeckSpec getters and setters. The one
 * derived field is the map of uniqueness groups, which RegisterUniquenessGroups fills from the
 * starting cards and which the setters do not refresh.
 */
#pragma once

#include "content/model/IDeckSpec.h"

namespace kestal {

class DeckSpec : public IDeckSpec {
public:
    // Sets only these four values; label, description and both message maps start empty until
    // their setters are called.
    DeckSpec(std::string id, std::vector<std::string> startingCards, std::string defaultCardId,
             bool resetOnExhaustion);

    const std::string& Id() const override { return _id; }
    // The getters return references into this object, so they must not outlive it, and a later
    // setter call changes what they show.
    const std::vector<std::string>& StartingCards() const override { return _startingCards; }
    // Groups recorded from the previous cards stay in the map, because registering only adds to
    // it.
    void SetStartingCards(std::vector<std::string> cards) override { _startingCards = std::move(cards); }
    const std::string& DefaultCardId() const override { return _defaultCardId; }
    void SetDefaultCardId(std::string id) override { _defaultCardId = std::move(id); }
    bool ResetOnExhaustion() const override { return _resetOnExhaustion; }
    void SetResetOnExhaustion(bool reset) override { _resetOnExhaustion = reset; }
    int DefaultDraws() const override { return _defaultDraws; }
    void SetDefaultDraws(int draws) override { _defaultDraws = draws; }
    const std::string& Label() const override { return _label; }
    void SetLabel(std::string label) override { _label = std::move(label); }
    const std::string& Description() const override { return _description; }
    void SetDescription(std::string description) override { _description = std::move(description); }
    const OrderedMap<std::string>& DrawMessages() const override { return _drawMessages; }
    void SetDrawMessages(OrderedMap<std::string> messages) override { _drawMessages = std::move(messages); }
    const OrderedMap<std::string>& DefaultDrawMessages() const override { return _defaultDrawMessages; }
    void SetDefaultDrawMessages(OrderedMap<std::string> messages) override {
        _defaultDrawMessages = std::move(messages);
    }

    // "deck:" references stand for other decks, not elements, and are skipped.
    void RegisterUniquenessGroups(const ICompendium& compendium) override;
    const std::vector<std::string>* CardsInUniquenessGroup(std::string_view group) const override;

private:
    std::string _id;
    std::vector<std::string> _startingCards;
    std::string _defaultCardId;
    bool _resetOnExhaustion;
    // A deck whose draws are never set draws one card.
    int _defaultDraws = 1;
    std::string _label;
    std::string _description;
    OrderedMap<std::string> _drawMessages;
    OrderedMap<std::string> _defaultDrawMessages;
    // Group id to the ids of the starting cards in it, each id once, in deck order.
    OrderedMap<std::vector<std::string>> _uniquenessGroupsWithCards;
};

} // namespace kestal
