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
                                             bool random) {
    MapTokenContainer* map = manager.mapTokenContainer.Get();
    if (!manager.mapController || !map || !map->HasActiveDoor() || !DraggableToken::draggingEnabled)
        return std::nullopt;
    ElementStackToken* chosen = Chosen(manager, liking, random);
    if (!chosen)
        return std::nullopt;
    ElementStackToken& card = *chosen;
    if (!card.IsFront()) {
        _driver.Tap(Spot(&card.Owner()), Pointer::Finger());
        _driver.Frames(SettleFrames);
        return "turn " + card.EntityId() + " on the map";
    }
    // The drop ends the visit and shuts the door.
    const std::string id = card.EntityId();
    fw::GameObject& door = map->GetActiveDoor().Owner();
    const std::string doorName = door.Name();
    _driver.Drag(Spot(&card.Owner()), Spot(&door), Pointer::Finger());
    _driver.Frames(SettleFrames);
    _picked = nullptr;
    return "door " + doorName + " takes " + id;
}

ElementStackToken* BotMapVisit::Chosen(const TabletopManager& manager, const Liking& liking, bool random) {
    if (_picked && !_picked->Defunct() && _picked->IsFront())
        return TableSight::Reachable(_driver, _picked->Owner()) ? _picked.Get() : nullptr;
    std::vector<ElementStackToken*> dealt;
    for (const auto& card : manager.mapController->Cards())
        if (card && !card->Defunct() && TableSight::Reachable(_driver, card->Owner()))
            dealt.push_back(card.Get());
    if (dealt.empty())
        return nullptr;
    if (std::find(dealt.begin(), dealt.end(), _picked.Get()) == dealt.end())
        _picked = Pick(dealt, liking, random);
    return _picked.Get();
}

ElementStackToken* BotMapVisit::Pick(const std::vector<ElementStackToken*>& dealt, const Liking& liking,
                                     bool random) {
    if (random)
        return dealt[std::uniform_int_distribution<std::size_t>(0, dealt.size() - 1)(_dice)];
    std::vector<ElementStackToken*> faceDown;
    for (ElementStackToken* card : dealt) {
        if (card->IsFront() && liking(*card) > 0)
            return card;
        if (!card->IsFront())
            faceDown.push_back(card);
    }
    if (faceDown.empty())
        return dealt.front();
    return faceDown[std::uniform_int_distribution<std::size_t>(0, faceDown.size() - 1)(_dice)];
}

} // namespace kestal::test
