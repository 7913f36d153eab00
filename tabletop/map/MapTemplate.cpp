#include "tabletop/map/MapTemplate.h"

#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/map/DoorSlot.h"
#include "tabletop/map/MapAnimation.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTokenContainer.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/InterfaceBuilding.h"

namespace kestal {
namespace {

struct Door {
    PortalEffect portal;
    const char* name;
    fw::Vec2 at;
    fw::Colour colour;
};

// Around the edge of the map, the cards dealt in its middle.
constexpr Door Doors[] = {
    {PortalEffect::Grove, "Grove", {-560, 230}, fw::Colour::FromBytes(96, 168, 104)},
    {PortalEffect::NorthDoor, "NorthDoor", {0, 290}, fw::Colour::FromBytes(120, 150, 220)},
    {PortalEffect::HighGate, "HighGate", {560, 230}, fw::Colour::FromBytes(226, 196, 112)},
    {PortalEffect::WestDoor, "WestDoor", {-600, -170}, fw::Colour::FromBytes(200, 110, 90)},
    {PortalEffect::SouthDoor, "SouthDoor", {0, -300}, fw::Colour::FromBytes(170, 120, 200)},
    {PortalEffect::EastDoor, "EastDoor", {600, -170}, fw::Colour::FromBytes(110, 196, 200)},
};
constexpr fw::Vec2 CardPlaces[] = {{-170, -10}, {0, -10}, {170, -10}};

void BuildDoor(const Door& door, fw::GameObject& tokens) {
    const fw::Vec2 size = MapTemplate::DoorSize;
    fw::UiRect* rect = InterfaceBuilding::Box(door.name, tokens, door.at, size);
    fw::GameObject& object = rect->Owner();
    auto* slot = object.AddComponent<DoorSlot>();
    slot->portalType = door.portal;
    slot->defaultBackgroundColor = door.colour;

    fw::Image* glow =
        InterfaceBuilding::Panel("SlotGlow", object, {}, size + fw::Vec2{36, 36}, fw::Colour::White(), 30);
    slot->slotGlow = glow->Owner().AddComponent<GraphicFader>();
    fw::Image* active =
        InterfaceBuilding::Panel("ActiveGlow", object, {}, size + fw::Vec2{16, 16}, door.colour, 24);
    slot->activeGlow = active;
    // The door itself: a dark arch in a frame of its colour, which takes drops.
    fw::Image* frame = InterfaceBuilding::Panel("Door", object, {}, size, door.colour.WithAlpha(0.55f), 20);
    slot->doorColor = frame;
    fw::Image* opening = InterfaceBuilding::Panel("Opening", frame->Owner(), {0, -10},
                                                  size - fw::Vec2{40, 50}, MapTemplate::Ground, 50);
    opening->raycastTarget = false;
    glow->raycastTarget = false;
    active->raycastTarget = false;
    for (size_t index = 0; index < 3; ++index)
        slot->cardPositions[index] = InterfaceBuilding::Box("Card " + std::to_string(index), object,
                                                            CardPlaces[index] - door.at, {1, 1});
}

} // namespace

MapTemplate::Built MapTemplate::Build(fw::GameObject& table) {
    fw::UiRect* map = InterfaceBuilding::Box("Map", table, {}, MapSize);
    // Beneath the drag layer, the table's last child.
    map->Owner().SetSiblingIndex(table.Children().size() - 2);

    Built built;
    fw::Image* ground = InterfaceBuilding::Panel("Ground", map->Owner(), {}, MapSize, Ground, 40);
    built.animation = ground->Owner().AddComponent<MapAnimation>();
    built.animation->background = ground;
    // The ground fades in from nothing and back out.
    built.animation->colorBeforeShow = fw::Colour::White().WithAlpha(0.0f);
    built.ground = ground->Owner().AddComponent<TabletopBackground>();
    built.ground->Cover = ground;

    fw::UiRect* tokens = InterfaceBuilding::Fill("Tokens", map->Owner());
    built.container = tokens->Owner().AddComponent<MapTokenContainer>();
    built.container->_background = built.ground;
    auto* fader = tokens->Owner().AddComponent<CanvasGroupFader>();
    fader->durationTurnOn = 0.4f;
    fader->keepActiveOnHide = true;
    for (const Door& door : Doors)
        BuildDoor(door, tokens->Owner());

    built.controller = map->Owner().AddComponent<MapController>();
    built.container->Initialise();
    built.controller->Initialise(*built.container, *built.ground, *built.animation);
    return built;
}

} // namespace kestal
