#pragma once

#include "content/model/PortalEffect.h"
#include "content/services/ServiceName.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/gfx/Vec3.h"

#include <array>
#include <optional>
#include <string>

namespace kestal {

class Character;
class ElementStackToken;
class IElementStack;
class MapAnimation;
class MapTokenContainer;
class TabletopBackground;
namespace fw {
class GameObject;
} // namespace fw

// Deals and clears the map. The open door deals three cards, one from each
// of its decks, the first face up; turning one of the face-down cards
// sends the other two away, and the card dropped on the door ends the
// visit (onLeave, with the door and the card).
class MapController : public fw::Component {
public:
    // Redraws for a card unlike those already dealt before the deal takes
    // whatever the deck gives.
    static constexpr int MaxRedraws = 12;

    fw::Signal<fw::GameObject&, ElementStackToken*> onLeave;

    void Initialise(MapTokenContainer& container, TabletopBackground& mapBackground, MapAnimation& animation);
    // What keeps the map from opening at that door: a door the map lacks
    // opens another, so only a missing deck counts. Nothing when all is well.
    std::optional<std::string> CheckDoor(PortalEffect effect, const Character& character) const;
    // Opens the door and deals. Check the door first: a missing deck throws.
    void SetupMap(PortalEffect effect);
    ElementStackToken* BuildCard(fw::Vec3 position, const std::string& elementId,
                                 const std::string& journalEntry);
    void HandleOnCardTurned(ElementStackToken& turned);
    void HandleOnSlotFilled(IElementStack& card);
    // Closes the door and sends away every dealt card but the one picked.
    void CleanupMap(const ElementStackToken* picked);
    // Fades the map in from a point (the verb token) or out toward one.
    void ShowVoderuMap(fw::GameObject& effectCenter, bool show);
    // Leaves with no card.
    void CloseMap();
    // The cards of the deal still on the map, in deal order.
    const std::array<fw::Ref<ElementStackToken>, 3>& Cards() const { return _cards; }

private:
    void OnVoderuMapAnimDone(bool shown);
    std::string DealDistinct(class Dealer& dealer, const std::string& deckId, int dealt);

    fw::Ref<MapTokenContainer> _mapTokenContainer;
    fw::Ref<MapAnimation> _mapAnimation;
    std::array<fw::Ref<ElementStackToken>, 3> _cards;
    fw::Connection _slotFilled;
    fw::Connection _animDone;
    std::array<fw::Connection, 3> _turned;
};

KESTAL_SERVICE_NAME(MapController)

} // namespace kestal
