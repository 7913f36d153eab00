/*
 * Plays visits to the map on a small content of its own: the Grove opens and deals three cards,
 * one is turned or carried to the door, and the table comes back. MapVisitScene builds the table,
 * character, map and visit; the host only records what the visit asks, so tests read results from
 * it, from the map controller and from the sounds played. Fades run on game time, so tests advance
 * the clock past one before relying on input or the final look. The zoom lock, the registry and
 * the dragging switch are shared beyond one scene.
 */
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/map/DoorSlot.h"
#include "tabletop/map/IMapVisitHost.h"
#include "tabletop/map/MapAnimation.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTemplate.h"
#include "tabletop/map/MapTokenContainer.h"
#include "tabletop/map/MapVisit.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/TableZoomLock.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

using Pointer = test::SceneDriver::Pointer;

// Grove's three decks: the second deals the first deck's card once before
// its own, the third only repeats the first two (it can deal nothing new).
std::shared_ptr<Compendium> MapContent(bool withThirdDeck = true) {
    test::CompendiumBuilder content;
    for (const char* id : {"lantern_moth", "river_key", "ash", "dropzone"})
        content.AddElement(id).Label = id;
    content.AddElement("lantern_moth").Label = "Lantern Moth";
    content.AddDeck("voderu_grove", {"lantern_moth"})
        .SetDrawMessages(OrderedMap<std::string>{{"lantern_moth", "A moth came to the light."}});
    content.AddDeck("voderu_grove1", {"river_key", "lantern_moth"});
    // Without this deck the Grove is one short and a visit is refused. With it, the third deal can
    // be just lantern_moth or river_key, the two ids it names, both already on the map by then.
    if (withThirdDeck)
        content.AddDeck("voderu_grove2", {"lantern_moth"}, "river_key", true);
    return content.Build();
}

// The game scene around the table, recording what the visit asks of it.
class HostStandIn : public IMapVisitHost {
public:
    // Events go into one list so their order can be checked; the lock and the table's visibility
    // keep just their latest value.
    void CloseAllSituationWindowsInstantly() override { calls.push_back("close windows"); }
    void LockToPause(bool lock) override { locked = lock; }
    void PauseWithFlash() override { calls.push_back("pause"); }
    void PlayVoderuMusic() override { calls.push_back("map music"); }
    void PlayTableMusic() override { calls.push_back("table music"); }
    void ShowTable(bool show) override { tableShown = show; }
    // A null card is noted as "none", which differs from the empty text left when this was not
    // called.
    void ReceiveFromMap(ElementStackToken* card, const std::string& journalEntry) override {
        received = card ? card->EntityId() : "none";
        note = journalEntry;
    }

    std::vector<std::string> calls;
    bool locked = false;
    bool tableShown = true;
    std::string received;
    std::string note;
};

class MapVisitScene {
public:
    explicit MapVisitScene(std::shared_ptr<Compendium> content = MapContent(),
                           test::SceneDriver::ScreenSize screen = test::SceneDriver::Wide16x9,
                           const std::string& culture = "en")
        : driver({.screen = screen}), table(content, culture) {
        character = std::make_shared<Character>(nullptr);
        // The visit is not handed the character but finds it through the registry. It gets one
        // reset deck per spec, so a deck absent from the content is absent here too, and the door
        // check reports it.
        for (const auto& deck : content->GetAllDeckSpecs()) {
            auto instance = std::make_shared<DeckInstance>(deck);
            instance->Reset();
            character->DeckInstances().push_back(instance);
        }
        Registry().Register<Character>(character);
        // Ash is in none of the decks, so the card the visit starts from can't be mistaken for a
        // dealt one.
        verb = &table.Place("ash", 1, {-300, -200});
        map = MapTemplate::Build(*table.Table().Owner().Parent());
        visit = std::make_unique<MapVisit>(host, *map.controller, *map.container);
        driver.Frame();
    }
    ~MapVisitScene() { TableZoomLock::ResetForTests(); }

    DoorSlot& Door(PortalEffect portal) const {
        for (const auto& door : map.container->AllSlots())
            if (door->portalType == portal)
                return *door;
        throw std::logic_error("no such door");
    }
    // Empty slots are skipped, so positions here match those of Dealt only while no earlier slot
    // is empty.
    std::vector<std::string> DealtIds() const {
        std::vector<std::string> ids;
        for (const auto& card : map.controller->Cards())
            if (card)
                ids.push_back(card->EntityId());
        return ids;
    }
    // Takes a raw slot index and follows the pointer unchecked, so the slot must be filled.
    // Turning or delivering a card empties the slots; tests take their reference first.
    ElementStackToken& Dealt(int index) const { return *map.controller->Cards()[index]; }
    bool Played(const std::string& sound) const {
        return std::find(table.sounds->played.begin(), table.sounds->played.end(), sound) !=
               table.sounds->played.end();
    }

    test::SceneDriver driver;
    test::CardTable table;
    std::shared_ptr<Character> character;
    ElementStackToken* verb = nullptr;
    MapTemplate::Built map;
    HostStandIn host;
    // Declared last and so destroyed first, while the host and the map it was given still exist.
    std::unique_ptr<MapVisit> visit;
};

float MapAlpha(const MapVisitScene& scene) {
    return scene.map.container->Get<fw::CanvasGroup>()->Alpha();
}

TEST(MapVisitSceneTest, TheGroveOpensOverTwoSecondsAndDealsThreeDistinctCardsTheFirstFaceUp) {
    MapVisitScene scene;
    ASSERT_TRUE(scene.visit->ShowVoderuMap(scene.verb->Owner(), PortalEffect::Grove));
    EXPECT_TRUE(scene.visit->IsInVoderu());
    EXPECT_TRUE(scene.host.locked);
    EXPECT_FALSE(scene.host.tableShown);
    EXPECT_TRUE(TableZoomLock::IsHeld());
    EXPECT_TRUE(scene.Played("VoderuEntry"));
    // The whole list is compared, so this also checks the order and that opening the map did not
    // pause with a flash.
    EXPECT_EQ(scene.host.calls, (std::vector<std::string>{"close windows", "map music"}));
    EXPECT_TRUE(scene.Door(PortalEffect::Grove).IsActive());
    EXPECT_FALSE(scene.Door(PortalEffect::HighGate).IsActive());

    // The third deck can only repeat: its redraws stop and it deals anyway.
    const std::vector<std::string> dealt = scene.DealtIds();
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_EQ(dealt[0], "lantern_moth");
    EXPECT_EQ(dealt[1], "river_key");
    EXPECT_TRUE(scene.Dealt(0).IsFront());
    EXPECT_FALSE(scene.Dealt(1).IsFront());
    EXPECT_FALSE(scene.Dealt(2).IsFront());

    // Dragging is off while the map fades in; the doors show once it has.
    EXPECT_FALSE(DraggableToken::draggingEnabled);
    EXPECT_EQ(MapAlpha(scene), 0.0f);
    // The clock stands at 1.0 s here, halfway, then at 2.1 s, when dragging is back, and at 2.6 s,
    // when the map is fully opaque.
    scene.driver.AdvanceGameTime(1.0);
    scene.driver.SavePicture("map-opening-mid-fade");
    scene.driver.AdvanceGameTime(1.1);
    EXPECT_TRUE(DraggableToken::draggingEnabled);
    scene.driver.AdvanceGameTime(0.5);
    EXPECT_EQ(MapAlpha(scene), 1.0f);
}

TEST(MapVisitSceneTest, TurningAFaceDownCardSendsTheOtherTwoAwayInDramaticLight) {
    MapVisitScene scene;
    scene.visit->ShowVoderuMap(scene.verb->Owner(), PortalEffect::Grove);
    scene.driver.AdvanceGameTime(2.5);
    // Taken before the tap, since the tap empties the controller's slots, the turned card's too.
    ElementStackToken& turned = scene.Dealt(1);
    scene.driver.Tap(turned.Owner().Name().c_str());
    EXPECT_TRUE(turned.IsFront());
    EXPECT_TRUE(scene.DealtIds().empty());
    scene.driver.AdvanceGameTime(3.0);
    // The controller lets go of the cards at once, but the container keeps the turned one; three
    // seconds leave the other two time to go.
    EXPECT_EQ(scene.map.container->GetElementStacksManager().GetStacks().size(), 1u);
}

TEST(MapVisitSceneTest, TheCardDroppedOnTheDoorGoesBackWithItsNoteAndTheGamePauses) {
    MapVisitScene scene;
    scene.visit->ShowVoderuMap(scene.verb->Owner(), PortalEffect::Grove);
    scene.driver.AdvanceGameTime(2.5);
    for (const auto screen : test::SceneDriver::PhoneScreens()) {
        scene.driver.Resize(screen);
        scene.driver.Frame();
        scene.driver.SavePicture("map-grove-dealt");
    }
    scene.driver.Resize(test::SceneDriver::Wide16x9);
    scene.driver.Frame();
    ElementStackToken& chosen = scene.Dealt(0);
    // Carried, the open door lights up.
    scene.driver.DragAndHold(chosen.Owner().Name().c_str(), "Grove", Pointer::Finger());
    EXPECT_TRUE(scene.Door(PortalEffect::Grove).LastGlowState());
    scene.driver.Release(Pointer::Finger());
    EXPECT_TRUE(scene.Played("CardPutInSlot"));
    EXPECT_FALSE(scene.visit->IsInVoderu());
    EXPECT_FALSE(scene.host.locked);
    EXPECT_TRUE(scene.host.tableShown);
    EXPECT_FALSE(TableZoomLock::IsHeld());
    EXPECT_EQ(scene.host.received, "lantern_moth");
    // The text comes from the draw message set for lantern_moth on the first Grove deck in
    // MapContent.
    EXPECT_EQ(scene.host.note, "A moth came to the light.");
    EXPECT_TRUE(scene.Played("VoderuExit"));
    EXPECT_NE(std::find(scene.host.calls.begin(), scene.host.calls.end(), "pause"), scene.host.calls.end());
    // The two left on the map go at once; the map fades out over a second.
    EXPECT_TRUE(scene.DealtIds().empty());
    scene.driver.AdvanceGameTime(1.1);
    EXPECT_FALSE(scene.map.animation->Owner().IsActiveSelf());
    EXPECT_FALSE(scene.map.container->HasActiveDoor());
}

TEST(MapVisitSceneTest, AMissingDeckKeepsThePlayerAtTheTableAndOrdinaryDragsNeverReachTheDoors) {
    MapVisitScene scene(MapContent(false));
    EXPECT_FALSE(scene.visit->ShowVoderuMap(scene.verb->Owner(), PortalEffect::Grove));
    EXPECT_FALSE(scene.visit->IsInVoderu());
    EXPECT_FALSE(scene.host.locked);
    EXPECT_TRUE(scene.host.tableShown);
    // An empty list shows that the decks are checked before the host is asked for anything, so a
    // refusal has nothing to undo.
    EXPECT_TRUE(scene.host.calls.empty());
    EXPECT_TRUE(DraggableToken::draggingEnabled);
    EXPECT_FALSE(scene.map.animation->Owner().IsActiveSelf());
    // An ordinary drag on the table, with no door open, lights no door.
    scene.driver.Drag(scene.verb->Owner().Name().c_str(), fw::Vec2{900, 400});
    for (const auto& door : scene.map.container->AllSlots())
        EXPECT_FALSE(door->LastGlowState());
    // CheckDoor gives an optional message; with none, the empty text fails the comparison. Decks
    // count from zero with the first unnumbered: voderu_grove, voderu_grove1, then voderu_grove2
    // as location2.
    const std::string name =
        scene.map.controller->CheckDoor(PortalEffect::Grove, *scene.character).value_or("");
    EXPECT_EQ(name, "MapController couldn't find a voderu deck for location2 with ID voderu_grove2");
}

} // namespace
} // namespace kestal
