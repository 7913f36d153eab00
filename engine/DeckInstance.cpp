/*
 * Holds the changing draw pile of one deck beside a shared, constant spec that says what it starts
 * with. Draw takes from the back of the pile and refills it through Reset when the spec allows.
 * Eliminated ids are kept apart from the pile, so they stay out through later resets.
 */
#include "engine/DeckInstance.h"

#include "content/services/KestalConstants.h"
#include "engine/RulesRandom.h"
#include "engine/Shuffle.h"
#include "framework/GameLog.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

DeckInstance::DeckInstance(std::shared_ptr<const IDeckSpec> spec, std::shared_ptr<IRandomSource> random)
    : _deckSpec(std::move(spec)), _random(RulesRandom::OrShared(std::move(random))) {
    // The other methods dereference the spec unchecked and rely on this test.
    if (!_deckSpec)
        throw std::invalid_argument("Can't initialise a deckinstance with a null deckspec");
}

// Rebuilds the pile from the spec, so cards put in by Add are lost unless they are starting cards
// too.
void DeckInstance::Reset() {
    _cards.clear();
    for (const auto& card : _deckSpec->StartingCards())
        if (std::find(_eliminatedCards.begin(), _eliminatedCards.end(), card) == _eliminatedCards.end())
            _cards.push_back(card);
    Shuffle();
}

void DeckInstance::Shuffle() {
    _cards = ShuffledByRandomKeys(std::move(_cards), *_random);
}

std::string DeckInstance::Draw() {
    if (_cards.empty() && _deckSpec->ResetOnExhaustion())
        Reset();
    // Still empty after a reset when every starting card has been eliminated, so the default card
    // covers that case as well as a deck that does not reset.
    if (_cards.empty())
        return _deckSpec->DefaultCardId();

    // Copied before the shuffle or the pop, both of which would invalidate a reference to it.
    std::string top = _cards.back();
    // A reference to another deck is never used up: it stays, and the deck is
    // reshuffled so it does not come up on every draw.
    if (top.find(KestalConstants::DECK_PREFIX) != std::string::npos)
        Shuffle();
    else
        _cards.pop_back();
    return top;
}

void DeckInstance::EliminateCardWithId(const std::string& elementId) {
    // Erases every copy in the pile, including cards put in by Add.
    if (std::erase(_cards, elementId) > 0)
        fw::GameLog::Log("Removing " + elementId + " from " + Id(), fw::MessageLevel::Info);
    // Reset refills from the starting cards alone, so other ids need no place in the eliminated
    // list.
    const auto& starting = _deckSpec->StartingCards();
    if (std::find(starting.begin(), starting.end(), elementId) != starting.end())
        TryAddToEliminatedCardsList(elementId);
}

void DeckInstance::TryAddToEliminatedCardsList(const std::string& elementId) {
    if (std::find(_eliminatedCards.begin(), _eliminatedCards.end(), elementId) == _eliminatedCards.end())
        _eliminatedCards.push_back(elementId);
}

void DeckInstance::EliminateCardsInUniquenessGroup(std::string_view elementUniquenessGroup) {
    const auto* group = _deckSpec->CardsInUniquenessGroup(elementUniquenessGroup);
    if (group == nullptr)
        return;
    for (const auto& card : std::vector<std::string>(*group))
        EliminateCardWithId(card);
}

JsonMap DeckInstance::GetSaveData() const {
    JsonMap data;
    // Keys count from 1 at the bottom: of three cards, "3" is the next to be drawn.
    for (std::size_t i = 0; i < _cards.size(); ++i)
        data.Set(std::to_string(i + 1), JsonValue(_cards[i]));
    JsonList eliminated(_eliminatedCards.begin(), _eliminatedCards.end());
    data.Set(SAVE_ELIMINATEDCARDS, JsonValue(std::move(eliminated)));
    return data;
}

} // namespace kestal
