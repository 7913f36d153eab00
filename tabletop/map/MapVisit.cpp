/*
 * Runs a visit to the map from the opening of a door to the return of a card. ShowVoderuMap checks
 * the door, holds the pause and the saves, has the controller deal and then swaps the table for
 * the map; ReturnFromVoderu, reached through the controller's onLeave signal, goes the other way.
 * The _inVoderu flag ties the two together, so a second opening or a second return does nothing.
 * In between, the drag signals light the open door and the ground takes the cards let go on it.
 */
#include "tabletop/map/MapVisit.h"

#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Chronicler.h"
#include "engine/SoundEffects.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/UiRect.h"
#include "seams/ITabletopManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/map/IMapVisitHost.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/TableZoomLock.h"

#include <algorithm>
#include <exception>
#include <string>

namespace kestal {
namespace {

// Asks under a reason of its own, apart from the one a drag uses. With no tabletop manager
// registered the request is dropped.
void ForbidSaves(bool forbid) {
    if (auto tabletop = Registry().TryRetrieve<ITabletopManager>())
        tabletop->RequestNonSaveableState(NonSaveableType::Voderu, forbid);
}

} // namespace

MapVisit::MapVisit(IMapVisitHost& host, MapController& controller, MapTokenContainer& map)
    : _host(host), _controller(&controller), _map(&map) {
    _leave = controller.onLeave.Connect(
        [this](fw::GameObject& door, ElementStackToken* card) { ReturnFromVoderu(door, card); });
    _dragState = DraggableToken::onChangeDragState().Connect(
        [this](bool dragging) { HandleDragStateChanged(dragging); });
    // The ground is looked up once, here: it must be set on the map before the visit is made, or
    // drops on it go unheard.
    if (TabletopBackground* ground = map._background.Get())
        _groundDropped = ground->onDropped.Connect([this] { HandleOnMapBackgroundDropped(); });
}

MapVisit::~MapVisit() = default;

bool MapVisit::ShowVoderuMap(fw::GameObject& origin, PortalEffect portal) {
    MapController* controller = _controller.Get();
    auto character = Registry().TryRetrieve<Character>();
    if (_inVoderu || !controller || !character)
        return false;
    if (auto problem = controller->CheckDoor(portal, *character)) {
        fw::GameLog::Log("The map stays shut: " + *problem, fw::MessageLevel::Error);
        return false;
    }
    _host.CloseAllSituationWindowsInstantly();
    DraggableToken::CancelDrag();
    _host.LockToPause(true);
    ForbidSaves(true);
    _inVoderu = true;
    SoundEffects::Play("VoderuEntry");
    _host.PlayVoderuMusic();
    try {
        controller->SetupMap(portal);
    } catch (const std::exception& error) {
        // Checked above; should the deal still fail, the table stays.
        fw::GameLog::Log(std::string("The map could not deal: ") + error.what(), fw::MessageLevel::Error);
        controller->CleanupMap(nullptr);
        _inVoderu = false;
        ForbidSaves(false);
        _host.LockToPause(false);
        return false;
    }
    if (auto chronicler = Registry().TryRetrieve<Chronicler>())
        chronicler->ChronicleVoderuEntry(portal);
    // Taken only after the deal has succeeded, so the failure path above has no zoom hold to give
    // back.
    TableZoomLock::Hold(ZoomLockHolder);
    PlaceOverView();
    _host.ShowTable(false);
    controller->ShowVoderuMap(origin, true);
    return true;
}

void MapVisit::ReturnFromVoderu(fw::GameObject& origin, ElementStackToken* card) {
    if (!_inVoderu)
        return;
    // When a drop on a door leads here, its drag is still open, because a token ends its drag
    // after a zero delay. It is ended now, before the map is cleaned up.
    DraggableToken::CancelDrag();
    _host.LockToPause(false);
    ForbidSaves(false);
    _inVoderu = false;
    _host.PlayTableMusic();
    if (MapController* controller = _controller.Get()) {
        controller->CleanupMap(card);
        _host.ShowTable(true);
        controller->ShowVoderuMap(origin, false);
    }
    SoundEffects::Play("VoderuExit");
    _host.PauseWithFlash();

    TableZoomLock::Release(ZoomLockHolder);
    std::string journalEntry;
    if (card) {
        // A place noted while the card lay on the map means nothing on the table.
        card->lastTablePos.reset();
        journalEntry = card->IlluminateLibrarian().PopVoderuJournalEntry();
    }
    _host.ReceiveFromMap(card, journalEntry);
}

// The map is laid on the table's plane under the camera, as large as the
// view allows between the interface's bands at the top and the bottom, so it
// is seen whole wherever the table was left.
void MapVisit::PlaceOverView() {
    MapTokenContainer* map = _map.Get();
    fw::UiRect* area = map ? map->Owner().Parent()->Get<fw::UiRect>() : nullptr;
    if (!area)
        return;
    const fw::Camera& camera = *fw::Camera::Main();
    const float pixelsPerUnit = camera.PixelsPerUnitAt(0.0f);
    const fw::Vec2 size = area->Size();
    if (pixelsPerUnit <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
        return;
    // The smaller ratio wins, so the map fits both ways and keeps its shape. With a 1920 by 1080
    // view, an area of 1240 by 720 and one pixel per unit, the width allows 1843.2 / 1240 = 1.49
    // and the height 734.4 / 720 = 1.02, so the scale is 1.02.
    const float scale =
        std::min(ViewShareAcross * static_cast<float>(camera.PixelWidth()) / (size.x * pixelsPerUnit),
                 ViewShareUp * static_cast<float>(camera.PixelHeight()) / (size.y * pixelsPerUnit));
    area->SetLocalScale({scale, scale, 1.0f});
    area->SetWorldPosition({camera.position.x, camera.position.y, 0.0f});
}

void MapVisit::HandleOnMapBackgroundDropped() {
    DraggableToken* dropped = DraggableToken::itemBeingDragged.Get();
    MapTokenContainer* map = _map.Get();
    if (!dropped || !map)
        return;
    // Said during the drop, before the delayed end of the drag reads it; otherwise the card would
    // go back to where it was picked up.
    DraggableToken::SetReturn(false, "dropped on the map background");
    dropped->DisplayAtTableLevel();
    map->DisplayHere(*dropped, Context(Context::ActionSource::PlayerDrag), true);
    SoundEffects::Play("CardDrop");
}

void MapVisit::HandleDragStateChanged(bool isDragging) {
    if (MapTokenContainer* map = _map.Get())
        map->ShowDestinationsForStack(isDragging);
}

} // namespace kestal
