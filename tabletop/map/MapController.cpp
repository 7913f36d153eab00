/*
 * Runs a visit to the map: fades it in or out, opens a door, deals its three cards and reports how
 * the visit ends. SetupMap fills _cards and the connections that HandleOnCardTurned and CleanupMap
 * later clear. A filled slot and CloseMap both end in onLeave, which only announces the leaving;
 * the cards and the door are cleared by CleanupMap. Initialise must come first, because most
 * methods dereference the container without a test.
 */
#include "tabletop/map/MapController.h"

#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Dealer.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/map/DoorSlot.h"
#include "tabletop/map/MapAnimation.h"
#include "tabletop/map/MapTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"

#include <stdexcept>

namespace kestal {
namespace {

// Indexed by deal position, 0 to 2, so the order must follow that of the door's decks.
const char* const MissingDeck[] = {
    "MapController couldn't find a voderu deck for the specified door with ID ",
    "MapController couldn't find a voderu deck for location1 with ID ",
    "MapController couldn't find a voderu deck for location2 with ID ",
};

// The door that would open for an effect, without opening it.
const DoorSlot* DoorFor(const MapTokenContainer& map, PortalEffect effect) {
    for (const auto& door : map.AllSlots())
        if (door && door->portalType == effect)
            return door.Get();
    return nullptr;
}

} // namespace

void MapController::Initialise(MapTokenContainer& container, TabletopBackground& mapBackground,
                               MapAnimation& animation) {
    mapBackground.Owner().SetActive(false);
    container.Show(false, true);
    _mapTokenContainer = &container;
    _mapAnimation = &animation;
    animation.Init();
}

std::optional<std::string> MapController::CheckDoor(PortalEffect effect, const Character& character) const {
    const MapTokenContainer* map = _mapTokenContainer.Get();
    if (!map || map->AllSlots().empty())
        return std::string("The map has no doors");
    if (effect == PortalEffect::None)
        return std::string("No door is named for the map");
    const DoorSlot* door = DoorFor(*map, effect);
    // A portal with no door of its own opens a door at random; every door
    // it might open must then deal.
    for (const auto& candidate : map->AllSlots()) {
        // With a matching door the others are skipped. With none, all are checked: six doors would
        // mean eighteen deck lookups.
        if (!candidate || (door && candidate.Get() != door))
            continue;
        for (int position = 0; position < 3; ++position)
            if (!character.GetDeckInstanceById(candidate->GetDeckName(position)))
                return MissingDeck[position] + candidate->GetDeckName(position);
    }
    return std::nullopt;
}

// Here dealt is the number of earlier places in _cards to compare with, so position 2 is checked
// against places 0 and 1. The deck is dereferenced untested, which relies on SetupMap having
// looked up all three beforehand.
std::string MapController::DealDistinct(Dealer& dealer, const std::string& deckId, int dealt) {
    auto character = Registry().Retrieve<Character>();
    auto deck = character->GetDeckInstanceById(deckId);
    const auto taken = [&](const std::string& id) {
        for (int earlier = 0; earlier < dealt; ++earlier)
            if (_cards[earlier] && _cards[earlier]->EntityId() == id)
                return true;
        return false;
    };
    std::string drawn = dealer.Deal(*deck);
    // At most 13 draws in all, the first and 12 more, so a deck holding nothing but repeats cannot
    // loop forever.
    for (int redraw = 0; redraw < MaxRedraws && taken(drawn); ++redraw)
        drawn = dealer.Deal(*deck);
    if (taken(drawn))
        fw::GameLog::Log("The deck " + deckId + " dealt no card unlike those on the map; dealing " + drawn +
                             " again",
                         fw::MessageLevel::Warning);
    return drawn;
}

void MapController::SetupMap(PortalEffect effect) {
    MapTokenContainer& map = *_mapTokenContainer;
    map.SetActiveDoor(effect);
    // The door is read back from the container, since an effect with no door of its own opens
    // another; deck names and card places must come from the door really opened.
    DoorSlot& door = map.GetActiveDoor();
    _slotFilled = door.onCardDropped.Connect([this](IElementStack& card) { HandleOnSlotFilled(card); });

    auto character = Registry().Retrieve<Character>();
    // All three decks are checked before the first draw, so a missing one throws with no card
    // dealt.
    for (int position = 0; position < 3; ++position)
        if (!character->GetDeckInstanceById(door.GetDeckName(position)))
            throw std::runtime_error(MissingDeck[position] + door.GetDeckName(position));
    Dealer dealer(*character);
    const auto placeOf = [&](int position) {
        const fw::UiRect* place = door.cardPositions[position].Get();
        // A card place left unset falls back to the door's own position.
        return place ? place->WorldPosition() : door.Get<fw::UiRect>()->WorldPosition();
    };

    const DrawWithMessage first =
        dealer.DealWithMessage(*character->GetDeckInstanceById(door.GetDeckName(0)));
    _cards[0] = BuildCard(placeOf(0), first.DrawnCard, first.WithMessage.value_or(""));
    if (_cards[0])
        _cards[0]->FlipToFaceUp(true);
    for (int position = 1; position < 3; ++position) {
        const std::string drawn = DealDistinct(dealer, door.GetDeckName(position), position);
        _cards[position] = BuildCard(placeOf(position), drawn, "");
        if (!_cards[position])
            continue;
        // Face down, a card shows the back of the deck it came from.
        _cards[position]->SetBackface(door.GetDeckName(position));
        _cards[position]->FlipToFaceDown(true);
    }
}

ElementStackToken* MapController::BuildCard(fw::Vec3 position, const std::string& elementId,
                                            const std::string& journalEntry) {
    // An empty id gives no card, and SetupMap then leaves that place in _cards empty.
    if (elementId.empty())
        return nullptr;
    MapTokenContainer& map = *_mapTokenContainer;
    auto stack = map.ProvisionElementStack(elementId, 1, Source::Fresh(), "");
    auto* card = dynamic_cast<ElementStackToken*>(stack.get());
    if (!card)
        return nullptr;
    if (!journalEntry.empty())
        card->IlluminateLibrarian().AddVoderuJournalEntry(journalEntry);
    card->RectTransform().SetWorldPosition(position);
    map.GetElementStacksManager().AcceptStack(stack, Context(Context::ActionSource::Loading));
    // Set again after the container has taken the stack, so the card ends at the given world
    // position and at scale 1 whatever acceptance did to either.
    card->RectTransform().SetWorldPosition(position);
    card->RectTransform().SetLocalScale({1, 1, 1});
    // Takes the first free connection. There are three, one for each card of a deal, so a further
    // card built while all are in use would have no turn handler.
    for (auto& turned : _turned)
        if (!turned.Connected()) {
            turned =
                card->onTurnFaceUp.Connect([this](ElementStackToken& token) { HandleOnCardTurned(token); });
            break;
        }
    return card;
}

void MapController::HandleOnCardTurned(ElementStackToken& turned) {
    for (auto& card : _cards)
        if (card && card.Get() != &turned) {
            card->FlipToFaceUp(false);
            card->Retire(CardVFX::CardLightDramatic);
        }
    _cards = {};
    // With the connections dropped, turning the remaining card again has no effect here; the
    // choice is made once per deal.
    for (auto& connection : _turned)
        connection.Disconnect();
}

void MapController::HandleOnSlotFilled(IElementStack& card) {
    MapTokenContainer& map = *_mapTokenContainer;
    // A stack that is not an ElementStackToken arrives as null, which listeners cannot tell from
    // CloseMap.
    onLeave.Emit(map.GetActiveDoor().Owner(), dynamic_cast<ElementStackToken*>(&card));
}

void MapController::CloseMap() {
    MapTokenContainer& map = *_mapTokenContainer;
    // Without an open door there is nobody to leave by, so no signal is sent and a repeated call
    // after CleanupMap does nothing.
    if (map.HasActiveDoor())
        onLeave.Emit(map.GetActiveDoor().Owner(), nullptr);
}

void MapController::CleanupMap(const ElementStackToken* picked) {
    // Disconnected first, so nothing that happens to the door's cards during the clearing can end
    // the visit a second time.
    _slotFilled.Disconnect();
    if (MapTokenContainer* map = _mapTokenContainer.Get())
        map->SetActiveDoor(PortalEffect::None);
    for (auto& card : _cards)
        if (card && card.Get() != picked)
            card->Retire(CardVFX::None);
    _cards = {};
    for (auto& connection : _turned)
        connection.Disconnect();
}

void MapController::ShowVoderuMap(fw::GameObject& effectCenter, bool show) {
    MapAnimation* animation = _mapAnimation.Get();
    if (!animation || !animation->CanShow(show))
        return;
    // The doors and cards go before the ground fades out, and on opening they come only once it
    // has faded in, so they are not left over a half-faded ground.
    if (!show)
        _mapTokenContainer->Show(false);
    DraggableToken::draggingEnabled = false;
    // Connected before Show, because a fade of zero length reaches onAnimDone without waiting a
    // frame. Dragging stays off until that signal arrives.
    _animDone = animation->onAnimDone.Connect([this](bool shown) { OnVoderuMapAnimDone(shown); });
    animation->SetCenterForEffect(effectCenter);
    animation->Show(show);
}

void MapController::OnVoderuMapAnimDone(bool shown) {
    // Dropped after one use; ShowVoderuMap connects afresh for the next fade.
    _animDone.Disconnect();
    if (shown)
        _mapTokenContainer->Show(true);
    DraggableToken::draggingEnabled = true;
}

} // namespace kestal
