/*
 * Declares a deck whose pile changes through drawing, adding and eliminating, while its id,
 * messages and starting cards are read from a constant spec. A new deck needs Reset before its
 * starting cards can be drawn.
 */
#pragma once

#include "content/model/IDeckSpec.h"
#include "engine/IDeckInstance.h"
#include "engine/IRandomSource.h"

#include <memory>

namespace kestal {

class DeckInstance : public IDeckInstance {
public:
    // Shares one map with the numbered card keys in the save data, so it must not be a number.
    static constexpr const char* SAVE_ELIMINATEDCARDS = "eliminatedCards";

    // Starts empty; Reset fills it. A null spec throws std::invalid_argument.
    // Without a random source, shuffles use the rules' shared default.
    explicit DeckInstance(std::shared_ptr<const IDeckSpec> spec,
                          std::shared_ptr<IRandomSource> random = nullptr);

    void Reset() override;
    const std::string& Id() const override { return _deckSpec->Id(); }
    std::string Draw() override;
    // Goes on top without a shuffle, so it is the next card drawn. The eliminated list is not
    // consulted.
    void Add(const std::string& elementId) override { _cards.push_back(elementId); }
    // A copy in pile order, with the next card to draw last.
    std::vector<std::string> GetCurrentCardsAsList() const override { return _cards; }
    void EliminateCardWithId(const std::string& elementId) override;
    OrderedMap<std::string> GetDefaultDrawMessages() const override {
        return _deckSpec->DefaultDrawMessages();
    }
    OrderedMap<std::string> GetDrawMessages() const override { return _deckSpec->DrawMessages(); }
    void TryAddToEliminatedCardsList(const std::string& elementId) override;
    void EliminateCardsInUniquenessGroup(std::string_view elementUniquenessGroup) override;
    // Refers to the live list, so later eliminations show through it.
    const std::vector<std::string>& GetEliminatedCards() const override { return _eliminatedCards; }
    JsonMap GetSaveData() const override;

    const IDeckSpec& Spec() const { return *_deckSpec; }

private:
    void Shuffle();

    std::shared_ptr<const IDeckSpec> _deckSpec;
    std::shared_ptr<IRandomSource> _random;
    std::vector<std::string> _cards; // back() is the top
    // Holds each id once, thanks to TryAddToEliminatedCardsList, and survives Reset.
    std::vector<std::string> _eliminatedCards;
};

} // namespace kestal
