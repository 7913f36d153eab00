#pragma once

#include "content/model/PortalEffect.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

namespace kestal {

class ElementStackToken;
class IMapVisitHost;
class MapController;
class MapTokenContainer;
namespace fw {
class GameObject;
} // namespace fw

// The table's side of a visit to the map, which the game scene's tabletop
// manager calls: a recipe's situation opens a door, the table fades and the
// map, laid over the view, deals; the card dropped on the door goes back to
// the situation (through the host) and the game is paused. The door and its decks are checked before anything
// fades, so a broken door leaves the player at the table. Saving is refused and the speed is held in pause
// from the opening to the return.
class MapVisit {
public:
    MapVisit(IMapVisitHost& host, MapController& controller, MapTokenContainer& map);
    ~MapVisit();
    MapVisit(const MapVisit&) = delete;
    MapVisit& operator=(const MapVisit&) = delete;

    // False (with the reason logged) when the door cannot deal.
    bool ShowVoderuMap(fw::GameObject& origin, PortalEffect portal);
    // The card may be none (the map closed without a choice).
    void ReturnFromVoderu(fw::GameObject& origin, ElementStackToken* card);
    bool IsInVoderu() const { return _inVoderu; }
    // A card let go on the map's bare ground lies there.
    void HandleOnMapBackgroundDropped();
    // Outside a visit no door is open, and this does nothing.
    void HandleDragStateChanged(bool isDragging);

private:
    static constexpr const char* ZoomLockHolder = "Map";
    // The share of the screen the map may cover: clear of the character
    // panel, the speed buttons and the toasts above and the status bar below.
    static constexpr float ViewShareUp = 0.68f;
    static constexpr float ViewShareAcross = 0.96f;
    void PlaceOverView();

    IMapVisitHost& _host;
    fw::Ref<MapController> _controller;
    fw::Ref<MapTokenContainer> _map;
    bool _inVoderu = false;
    fw::Connection _leave;
    fw::Connection _dragState;
    fw::Connection _groundDropped;
};

} // namespace kestal
