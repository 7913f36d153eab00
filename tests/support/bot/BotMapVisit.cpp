/*
 * Plays an open map of doors one step per call: it settles on a card, turns it if it lies face
 * down, and on a later call drags it to the active door. The choice is remembered between calls,
 * so the card that was turned is the one carried, even when it no longer belongs to the deal. Each
 * step returns a line of text; without an active door, with dragging switched off or with no card
 * in reach, nothing is done and no frames pass.
 */
#include "tests/support/bot/BotMapVisit.h"

#include "framework/GameObject.h"
#include "game/TabletopManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/map/DoorSlot.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/bot/TableSight.h"

#include <algorithm>
#include <vector>

namespace kestal::test {

namespace {

using Pointer = SceneDriver::Pointer;
using Spot = SceneDriver::Spot;

// Frames after a move for a card to turn or fly.
constexpr int SettleFrames = 20;

} // namespace

BotMapVisit::BotMapVisit(SceneDriver& driver, std::mt19937_64& dice) : _driver(driver), _dice(dice) {}

std::optional<std::string> BotMapVisit::Play(const TabletopManager& manager, const Liking& liking,
                                             const IdLiking& backLiking, bool random) {
    MapTokenContainer* map = manager.mapTokenContainer.Get();
    if (!manager.mapController || !map || !map->HasActiveDoor() || !DraggableToken::draggingEnabled)
        return std::nullopt;
    ElementStackToken* chosen = Chosen(manager, liking, backLiking, random);
    if (!chosen)
        return std::nullopt;
    ElementStackToken& card = *chosen;
    // Turning takes a call of its own, and the next call carries the card. A card chosen face up
    // skips this and goes to the door at once.
    if (!card.IsFront()) {
        _driver.Tap(Spot(&card.Owner()), Pointer::Finger());
        _driver.Frames(SettleFrames);
        return "turn " + card.EntityId() + " on the map";
    }
    // The drop ends the visit and shuts the door.
    const std::string id = card.EntityId();
    fw::GameObject& door = map->GetActiveDoor().Owner();
    // The names are copied before the drag, so the text does not depend on the card or the door
    // afterwards.
    const std::string doorName = door.Name();
    _driver.Drag(Spot(&card.Owner()), Spot(&door), Pointer::Finger());
    _driver.Frames(SettleFrames);
    // A drop that missed leaves the card on the map, to be carried again.
    return "door " + doorName + " takes " + id;
}

// Compares addresses, so another card with the same id does not count.
bool BotMapVisit::OnMap(MapTokenContainer& map, const ElementStackToken& card) {
    const auto& stacks = map.GetElementStacksManager().GetStacks();
    return std::any_of(stacks.begin(), stacks.end(), [&](const auto& stack) { return stack.get() == &card; });
}

ElementStackToken* BotMapVisit::Chosen(const TabletopManager& manager, const Liking& liking,
                                       const IdLiking& backLiking, bool random) {
    MapTokenContainer& map = *manager.mapTokenContainer;
    // A picked card that lies face up on the map stays the choice. While it is out of reach the
    // answer is none, not some other card.
    if (_picked && !_picked->Defunct() && _picked->IsFront() && OnMap(map, *_picked))
        return TableSight::Reachable(_driver, _picked->Owner()) ? _picked.Get() : nullptr;
    std::vector<Dealt> dealt;
    const DoorSlot& door = map.GetActiveDoor();
    const auto& cards = manager.mapController->Cards();
    for (std::size_t position = 0; position < cards.size(); ++position) {
        ElementStackToken* card = cards[position].Get();
        // The deck goes by the place in the whole deal, so a card left out does not shift the
        // rest: with place 0 covered, the card at place 1 still gets the deck name of place 1.
        if (card && !card->Defunct() && TableSight::Reachable(_driver, card->Owner()))
            dealt.push_back({card, door.GetDeckName(static_cast<int>(position))});
    }
    if (dealt.empty())
        return nullptr;
    // The pick stands while it is among the cards in reach, which saves a second throw of the
    // dice; one left from an earlier visit is not among them and is replaced.
    if (std::none_of(dealt.begin(), dealt.end(), [&](const Dealt& one) { return one.card == _picked.Get(); }))
        _picked = Pick(dealt, liking, backLiking, random);
    return _picked.Get();
}

ElementStackToken* BotMapVisit::Pick(const std::vector<Dealt>& dealt, const Liking& liking,
                                     const IdLiking& backLiking, bool random) {
    // The deal must not be empty, which Chosen makes sure of; otherwise the upper bound would
    // wrap.
    if (random)
        return dealt[std::uniform_int_distribution<std::size_t>(0, dealt.size() - 1)(_dice)].card;
    // A face-down card is liked as the deck its back shows, a face-up one as
    // itself; the face-up one wins a tie, since it is sure.
    const Dealt* best = nullptr;
    int bestLiking = 0;
    std::vector<ElementStackToken*> faceDown;
    for (const Dealt& one : dealt) {
        const bool front = one.card->IsFront();
        const int liked = front ? liking(*one.card) : backLiking(one.deck);
        // Starting from 0, a card liked 0 or less is never best. A face-up card liked 3 replaces a
        // face-down one liked 3, but not the other way round; between two face-down equals the
        // earlier stays.
        if (liked > bestLiking || (liked == bestLiking && liked > 0 && front)) {
            best = &one;
            bestLiking = liked;
        }
        if (!front)
            faceDown.push_back(one.card);
    }
    if (best)
        return best->card;
    // With nothing liked and every card face up, the first one is taken without using the dice.
    if (faceDown.empty())
        return dealt.front().card;
    return faceDown[std::uniform_int_distribution<std::size_t>(0, faceDown.size() - 1)(_dice)];
}

} // namespace kestal::test
