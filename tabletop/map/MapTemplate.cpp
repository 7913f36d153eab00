/*
 * Builds the map's object tree under the table and wires its components together. Construct makes
 * the ground with its fade and motes, then the tokens layer with the doors, then the controller,
 * and leaves it all shut. Initialise then makes it ready for use, and Build does both in turn. The
 * order in which siblings are made matters, as later ones lie over earlier ones.
 */
#include "tabletop/map/MapTemplate.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/map/DoorSlot.h"
#include "tabletop/map/MapAnimation.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTokenContainer.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/UIStyle.h"

namespace kestal {
namespace {

struct Door {
    PortalEffect portal;
    // Names the door's object, and is also the text shown when the label has no string.
    const char* name;
    // The string that names the door to the player.
    const char* label;
    // In the same coordinates as CardPlaces, so that BuildDoor can subtract one from the other.
    fw::Vec2 at;
    fw::Colour colour;
};

// Around the edge of the map, the cards dealt in its middle.
constexpr Door Doors[] = {
    {PortalEffect::Grove, "Grove", "UI_DOOR_GROVE", {-490, 200}, fw::Colour::FromBytes(96, 168, 104)},
    {PortalEffect::NorthDoor, "NorthDoor", "UI_DOOR_NORTH", {0, 255}, fw::Colour::FromBytes(120, 150, 220)},
    {PortalEffect::HighGate,
     "HighGate",
     "UI_DOOR_HIGHGATE",
     {490, 200},
     fw::Colour::FromBytes(226, 196, 112)},
    {PortalEffect::WestDoor, "WestDoor", "UI_DOOR_WEST", {-525, -150}, fw::Colour::FromBytes(200, 110, 90)},
    {PortalEffect::SouthDoor, "SouthDoor", "UI_DOOR_SOUTH", {0, -235}, fw::Colour::FromBytes(170, 120, 200)},
    {PortalEffect::EastDoor, "EastDoor", "UI_DOOR_EAST", {525, -150}, fw::Colour::FromBytes(110, 196, 200)},
};
// Shared by all the doors: whichever is open, its cards lie in the same three spots.
constexpr fw::Vec2 CardPlaces[] = {{-170, -10}, {0, -10}, {170, -10}};

// A plaque across the foot of the door with its name, under the pointer's
// notice so the door beneath still takes the drop.
void BuildLabel(const Door& door, fw::GameObject& object) {
    const fw::Vec2 size = MapTemplate::LabelSize;
    fw::Image* plaque = InterfaceBuilding::Panel("Label", object, {0, -MapTemplate::DoorSize.y / 2}, size,
                                                 MapTemplate::Ground.WithAlpha(0.9f), 12);
    plaque->raycastTarget = false;
    // The string is looked up once, as the door is built: without an entry for "UI_DOOR_GROVE" the
    // plaque reads "Grove".
    fw::Text* name = InterfaceBuilding::Caption("Name", plaque->Owner(), {}, size - fw::Vec2{16, 6},
                                                LanguageTable::Get(door.label).value_or(door.name),
                                                LanguageTable::TargetCulture(), 34, door.colour);
    name->EditSettings([](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = 16;
        settings.maxSize = 34;
    });
}

void BuildDoor(const Door& door, fw::GameObject& tokens) {
    const fw::Vec2 size = MapTemplate::DoorSize;
    fw::UiRect* rect = InterfaceBuilding::Box(door.name, tokens, door.at, size);
    fw::GameObject& object = rect->Owner();
    auto* slot = object.AddComponent<DoorSlot>();
    // Must be set before the slot's Initialise, which names its stacks manager from it.
    slot->portalType = door.portal;
    slot->defaultBackgroundColor = door.colour;

    // Built white because DoorSlot::ShowGlow gives it the door's colour each time it lights. It
    // and the active glow come before the frame, so they lie under it and show as rims: 36 extra
    // units make 18 on each side, 16 make 8.
    fw::Image* glow =
        InterfaceBuilding::Panel("SlotGlow", object, {}, size + fw::Vec2{36, 36}, fw::Colour::White(), 30);
    slot->slotGlow = glow->Owner().AddComponent<GraphicFader>();
    fw::Image* active =
        InterfaceBuilding::Panel("ActiveGlow", object, {}, size + fw::Vec2{16, 16}, door.colour, 24);
    slot->activeGlow = active;
    // The door itself: a dark arch in a frame of its colour, which takes drops.
    fw::Image* frame = InterfaceBuilding::Panel("Door", object, {}, size, door.colour.WithAlpha(0.55f), 20);
    // The frame's alpha of 0.55 lasts until the first SetAsActive, which sets full colour for the
    // open door and ShutDoorAlpha for the others.
    slot->doorColor = frame;
    fw::Image* opening = InterfaceBuilding::Panel("Opening", frame->Owner(), {0, -10},
                                                  size - fw::Vec2{40, 50}, MapTemplate::Ground, 50);
    // With the opening and both glows ignoring the pointer, the frame is the panel left to catch
    // it.
    opening->raycastTarget = false;
    glow->raycastTarget = false;
    active->raycastTarget = false;
    BuildLabel(door, object);
    // Places are stored relative to the door, so its own position is taken off: for Grove at
    // (-490, 200), the first card's (-170, -10) becomes (320, -210). The boxes are mere markers,
    // read for their world position when the cards are dealt.
    for (size_t index = 0; index < 3; ++index)
        slot->cardPositions[index] = InterfaceBuilding::Box("Card " + std::to_string(index), object,
                                                            CardPlaces[index] - door.at, {1, 1});
}

// Pale motes drifting out of the portal, over the ground and beneath the
// doors.
fw::Particles* BuildPortalMotes(fw::GameObject& ground) {
    // The radius is not set here, since MapAnimation drives it during a fade. At 90 motes a second
    // living 1.4 seconds, about 126 are in the air at once.
    auto* motes =
        InterfaceBuilding::Box("PortalMotes", ground, {}, {1, 1})->Owner().AddComponent<fw::Particles>();
    motes->SetColour(UIStyle::warmWhite.WithAlpha(0.7f));
    motes->endColour = MapTemplate::Ground.WithAlpha(0.0f);
    motes->ratePerSecond = 90.0f;
    motes->lifetime = 1.4f;
    motes->speed = 30.0f;
    motes->speedJitter = 0.5f;
    motes->size = 10.0f;
    motes->endSize = 0.3f;
    return motes;
}

} // namespace

MapTemplate::Built MapTemplate::Build(fw::GameObject& table) {
    const Built built = Construct(table);
    Initialise(built);
    return built;
}

MapTemplate::Built MapTemplate::Construct(fw::GameObject& table) {
    fw::UiRect* map = InterfaceBuilding::Box("Map", table, {}, MapSize);
    // Beneath the drag layer, the table's last child.
    map->Owner().SetSiblingIndex(table.Children().size() - 2);

    Built built;
    fw::Image* ground = InterfaceBuilding::Panel("Ground", map->Owner(), {}, MapSize, Ground, 40);
    // The fade, its image and the TabletopBackground share one object, so switching that off at
    // the end of a closing hides the ground and its motes together.
    built.animation = ground->Owner().AddComponent<MapAnimation>();
    built.animation->background = ground;
    // The ground fades in from nothing and back out.
    built.animation->colorBeforeShow = fw::Colour::White().WithAlpha(0.0f);
    built.animation->particles = BuildPortalMotes(ground->Owner());
    built.ground = ground->Owner().AddComponent<TabletopBackground>();
    built.ground->Cover = ground;

    // A sibling of the ground, not its child, so the doors do not vanish with it; the container's
    // own Show hides them.
    fw::UiRect* tokens = InterfaceBuilding::Fill("Tokens", map->Owner());
    built.container = tokens->Owner().AddComponent<MapTokenContainer>();
    built.container->_background = built.ground;
    auto* fader = tokens->Owner().AddComponent<CanvasGroupFader>();
    fader->durationTurnOn = 0.4f;
    fader->keepActiveOnHide = true;
    for (const Door& door : Doors)
        BuildDoor(door, tokens->Owner());

    // Sits on the map's root, which is not switched off here, so the controller stays active while
    // the ground is off.
    built.controller = map->Owner().AddComponent<MapController>();
    // Shut from the start, should the map never be initialised (content
    // refused leaves the game scene inert).
    built.ground->Owner().SetActive(false);
    built.container->Show(false, true);
    return built;
}

void MapTemplate::Initialise(const Built& map) {
    // The container goes first, because the controller's Initialise already calls Show on it.
    map.container->Initialise();
    map.controller->Initialise(*map.container, *map.ground, *map.animation);
}

} // namespace kestal
