/*
 * Plays a visit to the map from start to end by finger, on each phone shape: a recipe opens the
 * door, cards are dealt, one is carried back, and it lands in the window's results and in the
 * save. The fixture builds content in which each draw is certain, and WalkToTheGrove takes the
 * player from the table to the end of the recipe. While the map is open it holds the speed lock,
 * the zoom lock and the static Voderu flag, and the tests check that these are given back after a
 * visit and not kept when the door stays shut.
 */
#include "content/model/DeckSpec.h"
#include "content/model/Recipe.h"
#include "content/model/SlotSpecification.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "game/GameSceneTemplate.h"
#include "game/SpeedController.h"
#include "game/TabletopManager.h"
#include "seams/ISituationNote.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/StartingSlotsManager.h"
#include "situations/window/SituationWindow.h"
#include "tabletop/camera/ScrollRectMouseMover.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/map/MapAnimation.h"
#include "tabletop/map/MapController.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TableOptionsStandIn.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/TableZoomLock.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace kestal::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Pointer = SceneDriver::Pointer;

// Set as the moth's draw message and later looked for among the window's notes.
constexpr const char* MothMessage = "A moth came to the light.";

std::vector<std::string> Ids(const ElementStacks& stacks) {
    std::vector<std::string> ids;
    for (const auto& stack : stacks)
        ids.push_back(stack->EntityId());
    return ids;
}

// The legacy's verb, given an ash, opens the Grove: its three decks deal a
// moth (with its words), a key and a candle.
class GameMapVisitSceneTest : public GameSceneTest,
                              public ::testing::WithParamInterface<SceneDriver::ScreenSize> {
protected:
    static constexpr float RecipeSeconds = 10;

    GameMapVisitSceneTest() {
        GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(),
                                         {TableOptionsStandIn::Join});
        driver.Resize(GetParam());
        content.AddElement("lantern_moth").Label = "Lantern Moth";
        content.AddElement("river_key").Label = "River Key";
        content.AddElement("candle").Label = "Candle";
        // Each deck holds a single card, so the deal is fixed: Cards() has the moth at 0, the key
        // at 1 and the candle at 2, and the tests can address them by index.
        content.AddDeck("voderu_grove", {"lantern_moth"})
            .SetDrawMessages(OrderedMap<std::string>{{"lantern_moth", MothMessage}});
        content.AddDeck("voderu_grove1", {"river_key"});
        content.AddDeck("voderu_grove2", {"candle"});
        const auto built = content.Build();
        // Gives the verb the slot that the ash is dragged into.
        built->GetVerbById("work")->SetPrimarySlotSpecification(
            SlotSpecification::CreatePrimarySlotSpecification());
        Recipe& work = *built->GetRecipeById("work_long");
        work.Label = "Walk to the Grove";
        work.Description = "The path runs under the trees.";
        // One beat a frame must cover this time, so WalkToTheGrove works out its frame count from
        // the same constant.
        work.Warmup = static_cast<int>(RecipeSeconds);
        work.Requirements = {{"ash", "1"}};
        // This is what makes the finished recipe open the map.
        work.PortalEffect = PortalEffect::Grove;
    }
    ~GameMapVisitSceneTest() override { TableZoomLock::ResetForTests(); }

    // Searched for on each call, because a reload replaces the situations.
    SituationController& Work() const {
        for (const auto& situation : Manager().Services().situations->GetRegisteredSituations())
            if (situation->GetTokenId() == "work")
                return *situation;
        throw std::runtime_error("no situation of the verb work");
    }
    SituationWindow& Window() const { return *driver.Window("work")->Get<SituationWindow>(); }
    MapController& Map() const { return *Manager().mapController; }
    // Empty places are passed over, so an empty result means that no card is left on the map, even
    // if the list keeps its length.
    std::vector<std::string> Dealt() const {
        std::vector<std::string> ids;
        for (const auto& card : Map().Cards())
            if (card)
                ids.push_back(card->EntityId());
        return ids;
    }
    // A table without a canvas group counts as fully visible.
    float TableAlpha() const {
        const fw::CanvasGroup* group = Manager().tabletop->Get<fw::CanvasGroup>();
        return group ? group->Alpha() : 1.0f;
    }
    void Picture(const std::string& step) { driver.SavePicture("game-map-" + step); }

    // The ash into the verb's slot and the recipe begun, by finger; one beat
    // a frame until the recipe has run.
    void WalkToTheGrove() {
        // On a second walk the window may still be open from the first. It then keeps its place
        // and is not dragged another 380 to the left.
        if (!Window().IsOpen()) {
            driver.Tap("Verb_work", Pointer::Finger());
            driver.Frames(40);
            // The window opens beside the verb, over the legacy's cards:
            // the player moves it aside by its panel.
            driver.Drag("Window_work/Title", SceneDriver::Spot("Window_work/Title").Offset({-380, 0}),
                        Pointer::Finger());
            driver.Frames(10);
        }
        driver.Drag("Card_ash", &Window().startingSlots->PrimarySlot()->Owner(), Pointer::Finger());
        driver.Frames(30);
        driver.Tap("Window_work/StartButton", Pointer::Finger());
        // The cast drops any fraction, so two frames are added to be sure that the recipe ends.
        // With an interval of 0.05, for example, this would be 200 frames plus 2.
        driver.Frames(static_cast<int>(RecipeSeconds / Heart::DEFAULT_INTERVAL) + 2, Heart::DEFAULT_INTERVAL);
    }
};

TEST_P(GameMapVisitSceneTest, ADoorRecipeOpensTheMapAndTheChosenCardComesBackIntoItsResultsAndTheSave) {
    TabletopManager& manager = Start();
    WalkToTheGrove();

    // The recipe is done: the door opens over the faded table.
    ASSERT_TRUE(manager.IsMapVisitOpen());
    EXPECT_TRUE(TabletopManager::IsInVoderu());
    EXPECT_FALSE(manager.IsSafeToAutosave()) << "no save while a door is open";
    EXPECT_TRUE(manager.speedController->IsLocked());
    EXPECT_FALSE(manager.edgeScroll->Enabled()) << "a card carried on the map never scrolls the table";
    EXPECT_TRUE(TableZoomLock::IsHeld());
    EXPECT_FALSE(Window().IsOpen()) << "the windows close for the map";
    EXPECT_THAT(Dealt(), ElementsAre("lantern_moth", "river_key", "candle"));
    // Only the first card is dealt face up, so it can be carried off without being turned.
    EXPECT_TRUE(Map().Cards()[0]->IsFront());
    EXPECT_FALSE(Map().Cards()[1]->IsFront());
    // Face down, a dealt card wears its deck's back.
    EXPECT_EQ(Map().Cards()[1]->backArtwork->GetSprite(),
              ResourcesManager::GetSpriteForCardBack("voderu_grove1"));
    EXPECT_EQ(Map().Cards()[2]->backArtwork->GetSprite(),
              ResourcesManager::GetSpriteForCardBack("voderu_grove2"));
    driver.Frames(30);
    Picture("1-opening");
    // The door opens at once but the table fades over time, so its alpha is checked only after
    // this wait.
    Advance(2.5);
    EXPECT_EQ(TableAlpha(), 0.0f) << "the table has faded out";
    EXPECT_TRUE(DraggableToken::draggingEnabled);
    Picture("2-dealt");

    // The moth, face up from the start, carried to the open door.
    driver.Drag(Map().Cards()[0]->Owner().Name().c_str(), "Grove", Pointer::Finger());
    // Checked before any more time is advanced: the visit ends with the drop, and only the fading
    // of map and table comes later.
    EXPECT_FALSE(manager.IsMapVisitOpen());
    EXPECT_FALSE(TabletopManager::IsInVoderu());
    EXPECT_FALSE(manager.speedController->IsLocked());
    // The lock is released but the pause stays, unlike after closing the settings, so a return
    // from the map does not set the clock running.
    EXPECT_TRUE(manager.GetPausedState()) << "the player comes back to a paused game";
    EXPECT_FALSE(TableZoomLock::IsHeld());
    EXPECT_TRUE(Dealt().empty()) << "the other two went with the map";
    Advance(1.5);
    EXPECT_FALSE(manager.mapAnimation->Owner().IsActiveSelf()) << "the map has faded out";
    EXPECT_EQ(TableAlpha(), 1.0f);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_THAT(Ids(Window().GetOutputStacks()), Contains("lantern_moth"));
    std::vector<std::string> notes;
    for (const auto& note : Window().GetNotes())
        notes.push_back(note->Description());
    EXPECT_THAT(notes, Contains(MothMessage));
    driver.Frames(30);
    Picture("3-returned");

    // The result waits in the window across a save and a reload.
    manager.ForceAutosave();
    FinishSaves();
    ASSERT_TRUE(SaveText());
    // The scene is rebuilt here, so the manager reference from the start must not be used any
    // more. Work() finds the new situation.
    Reload();
    driver.Frames(30);
    EXPECT_THAT(Ids(Work().SituationWindow().GetOutputStacks()), Contains("lantern_moth"));
    EXPECT_FALSE(TabletopManager::IsInVoderu());
}

TEST_P(GameMapVisitSceneTest, TurningAFaceDownCardSendsTheOthersAwayAndADoorWithoutItsDecksStaysShut) {
    TabletopManager& manager = Start();
    WalkToTheGrove();
    ASSERT_TRUE(manager.IsMapVisitOpen());
    Advance(2.5);
    // Kept by reference, because the card leaves Map().Cards() once it is turned and could not be
    // found there again.
    ElementStackToken& key = *Map().Cards()[1];
    driver.Tap(key.Owner().Name().c_str(), Pointer::Finger());
    EXPECT_TRUE(key.IsFront());
    EXPECT_TRUE(Dealt().empty());
    // Lets the turning and the departure of the other cards play out before the card is dragged.
    Advance(3);
    driver.Drag(key.Owner().Name().c_str(), "Grove", Pointer::Finger());
    Advance(1.5);
    EXPECT_THAT(Ids(Window().GetOutputStacks()), Contains("river_key"));
    for (const auto& note : Window().GetNotes())
        EXPECT_FALSE(note->Description().empty()) << "a card dealt without words leaves no empty note";

    // Another run of the recipe, with the Grove's last deck gone from the
    // character: the player stays at the table, free to play on.
    std::erase_if(manager.TheCharacter()->DeckInstances(),
                  [](const auto& deck) { return deck->Id() == "voderu_grove2"; });
    // The first visit left a card in the results and the game paused. Both have to be cleared, or
    // the recipe could not be started and run again.
    Work().DumpAllResults();
    manager.SetPausedState(false);
    driver.Frames(30);
    WalkToTheGrove();
    // A door that stays shut must leave no trace: no Voderu flag, no lock and no faded table.
    EXPECT_FALSE(manager.IsMapVisitOpen());
    EXPECT_FALSE(TabletopManager::IsInVoderu());
    EXPECT_FALSE(manager.speedController->IsLocked());
    EXPECT_EQ(TableAlpha(), 1.0f);
}

// The height in the name is fixed text, so the width alone tells the shapes apart, and GoogleTest
// needs each name in a suite to be unique.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, GameMapVisitSceneTest, ::testing::ValuesIn(SceneDriver::PhoneScreens()),
                         [](const auto& shape) { return std::to_string(shape.param.width) + "x720"; });

} // namespace
} // namespace kestal::test
