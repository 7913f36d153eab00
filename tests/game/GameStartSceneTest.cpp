/*
 * Checks what the game scene comes up with: a new run, the local save, the cloud copy, a save that
 * cannot be loaded, or no usable content at all. Most tests put a save in place, by playing or by
 * writing the text directly, then load the scene and look at the cards, the toasts and the pause
 * state. The state that crosses scenes decides whether a save is considered, so a restart has to
 * be announced before the load. Several tests also follow the save file afterwards, since a save
 * that would not load must not be lost to a later autosave.
 */
#include "content/json/SimpleJsonImporter.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/ElementStacksManager.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "framework/Assets.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/ui/Text.h"
#include "game/TabletopManager.h"
#include "saves/CrossSceneState.h"
#include "saves/GameSaveManager.h"
#include "saves/ICloudSaveStore.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/CapturedLog.h"

#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>

namespace kestal::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The mobile games service's copy, kept in memory.
struct MemoryCloud : ICloudSaveStore {
    std::string ReadCloudSavedGame() override { return text; }
    void WriteCloudSavedGame(std::string_view saved) override { text = saved; }
    std::string text;
};

// The ember count marks which save was loaded, as a new run deals just one. The timestamp goes
// into the JSON unescaped, so it must hold no quotes or backslashes.
std::string SaveWithEmbers(int embers, const std::string& timestamp) {
    return R"({"characterDetails": {"name": "Saved", "activeLegacy": "wanderer"}, "timestamp": ")" +
           timestamp + R"(", "elementStacks": {"0_0_a": {"elementId": "ember", "quantity": )" +
           std::to_string(embers) + "}}}";
}

class GameStartSceneTest : public GameSceneTest {
protected:
    // The scene loaded with a cloud copy beside the local save.
    TabletopManager& StartWithCloud(std::shared_ptr<MemoryCloud> cloud) {
        // Repeats the steps of Start, which would run both frames before a cloud copy could be put
        // in.
        compendium = content.Build();
        Registry().Register<ICompendium>(compendium);
        fw::Scenes::Load(static_cast<int>(fw::SceneNumber::GameScene));
        // After this first frame there is a manager to take the cloud copy. The save is chosen in
        // the second, so the copy has to be set between the two.
        driver.Frame();
        Manager().cloud = std::move(cloud);
        driver.Frame();
        return Manager();
    }

    // Plays until the autosave has written the game.
    void PlayUntilSaved() {
        Manager().ForceAutosave();
        FinishSaves();
        // Makes sure that a Reload after this has a save to read.
        ASSERT_TRUE(SaveText());
    }
};

TEST_F(GameStartSceneTest, ANewRunRegistersItsServicesInOrderAndLaysOutTheLegacy) {
    TabletopManager& manager = Start();

    // ElementsAre checks the order as well as the names, so adding or moving a registration means
    // changing this list. The compendium is not in it because the fixture registers that before
    // the scene loads.
    EXPECT_THAT(manager.RegisteredServices(),
                ElementsAre("IDraggableHolder", "IDice", "ITabletopManager", "ISituationFactory", "INotifier",
                            "Character", "Choreographer", "Chronicler", "MapController", "Limbo",
                            "SituationsCatalogue", "StackManagersCatalogue", "MetaInfo",
                            "HighlightLocationsController"));
    EXPECT_EQ(Registry().Retrieve<ITabletopManager>().get(), &manager);
    ASSERT_EQ(situations->CountFor("work"), 1);
    EXPECT_TRUE(Situation("work").controller->IsUnstarted());

    std::vector<std::string> order;
    for (const auto& stack : manager.tabletop->GetElementStacksManager().GetStacks())
        order.push_back(stack->EntityId() + " " + std::to_string(stack->Quantity()));
    // The legacy's two ash come as one stack of 2 and not as two cards, and its effects are laid
    // out in this order.
    EXPECT_THAT(order, ElementsAre("ash 2", "ember 1"));

    EXPECT_THAT(ToastTitles(), ElementsAre("The Wanderer"));
    EXPECT_FALSE(manager.GetPausedState());
    EXPECT_EQ(manager.TheCharacter()->Name(), "Tap to give yourself a name");
    EXPECT_EQ(manager.TheCharacter()->Profession(), "The Wanderer");
    ASSERT_EQ(manager.TheCharacter()->DeckInstances().size(), 1u);
    EXPECT_EQ(CrossSceneState::GetChosenLegacy()->Id, "wanderer");
    EXPECT_TRUE(CrossSceneState::GetMetaInfo()) << "a scene started without the menu sets the meta info";
    driver.SavePicture("game-new-run");
}

TEST_F(GameStartSceneTest, AnActiveSaveIsLoadedPausedWithItsWindowsOpenAgain) {
    Start();
    Situation("work").controller->OpenWindow();
    // A new run has one ember, so finding three after the reload proves that the save was read.
    Cards("ember").front()->SetQuantity(3, Context(Context::ActionSource::Unknown));
    PlayUntilSaved();

    TabletopManager& loaded = Reload();
    EXPECT_EQ(Quantity("ember"), 3);
    EXPECT_EQ(Quantity("ash"), 2);
    // The reload made a new factory, so the work situation of the first run is not in this count.
    ASSERT_EQ(situations->CountFor("work"), 1) << "the saved verb, and no new starting verb";
    EXPECT_TRUE(Situation("work").controller->IsOpen);
    EXPECT_TRUE(Situation("work").window->isShown);
    EXPECT_TRUE(loaded.GetPausedState());
    EXPECT_THAT(ToastTitles(), Contains("Welcome Back"));
    EXPECT_THAT(ToastTitles(), Not(Contains("The Wanderer")));
}

TEST_F(GameStartSceneTest, ARestartBeginsANewRunWhateverIsSaved) {
    Start();
    Cards("ember").front()->SetQuantity(3, Context(Context::ActionSource::Unknown));
    PlayUntilSaved();

    // Has to come before the load, which reads it to decide between the save and a new run.
    CrossSceneState::RestartingGame();
    TabletopManager& restarted = Reload();
    EXPECT_EQ(Quantity("ember"), 1);
    EXPECT_FALSE(restarted.GetPausedState());
    // The restart holds for one load only; the next one considers the save again.
    EXPECT_EQ(CrossSceneState::GameState(), GameState::Normal);
}

TEST_F(GameStartSceneTest, ASaveThatCannotLoadStaysByteForByteThroughLaterAutosaves) {
    // Reads as JSON, but names a situation state no game has.
    const std::string broken =
        R"({"characterDetails": {"name": "Old"}, "elementStacks": {"0_0_a": {"elementId": "coin", "quantity": 4}},)"
        R"( "situations": {"10_10_b": {"verbId": "work", "state": "Sleepwalking"}}})";
    WriteSave(broken);

    TabletopManager& manager = Start();
    EXPECT_THAT(ToastTitles(), Contains("The Save Would Not Open"));
    EXPECT_TRUE(manager.GetPausedState());
    EXPECT_FALSE(manager.IsSafeToAutosave());

    manager.ForceAutosave();
    // Neither unpausing nor playing on may lift the block on saving that the failed load left
    // behind.
    manager.SetPausedState(false);
    Advance(2);
    EXPECT_EQ(SaveText(), broken);
    // The old file is still in its place, so no copy has been set aside yet.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.txt.bad"));

    // A new run chosen by the player saves again, and keeps the old save aside.
    CrossSceneState::RestartingGame();
    TabletopManager& fresh = Reload();
    fresh.ForceAutosave();
    FinishSaves();
    // The old text is moved aside before the first save of the new run takes its place, so both
    // files exist afterwards.
    EXPECT_EQ(fw::ReadAllText(folder.Path() / "save.txt.bad"), broken);
    ASSERT_TRUE(SaveText());
    EXPECT_NE(*SaveText(), broken);
}

TEST_F(GameStartSceneTest, AFailedLoadDuringPlayLeavesTheTableAsItWas) {
    TabletopManager& manager = Start();
    // The stacks are empty, so a table cleared before the check would show no ash at all. The
    // situation names no verb, which makes the load fail.
    const std::string broken = R"({"elementStacks": {}, "situations": {"1_1_a": {"state": "Ongoing"}}})";
    WriteSave(broken);

    manager.LoadGame(0);
    EXPECT_EQ(Quantity("ash"), 2) << "the save is checked before the table is cleared";
    EXPECT_EQ(situations->CountFor("work"), 1);
    EXPECT_FALSE(Situation("work").controller->IsRetired());
    manager.ForceAutosave();
    // Gives a wrongly started save the time to reach the disk before the text is compared.
    FinishSaves();
    EXPECT_EQ(SaveText(), broken);
}

TEST_F(GameStartSceneTest, AnUnreadableSaveStartsANewRunAndIsKeptAsideBeforeItsFirstSave) {
    // The text breaks off inside an object, so it is not JSON at all. Unlike a save that reads but
    // cannot be loaded, it leads straight to a new run, and saving stays allowed.
    WriteSave("{\"elementStacks\": {\"0_0_x\": ");
    TabletopManager& manager = Start();
    EXPECT_THAT(ToastTitles(), ElementsAre("The Wanderer"));
    manager.ForceAutosave();
    FinishSaves();
    EXPECT_EQ(fw::ReadAllText(folder.Path() / "save.txt.bad"), "{\"elementStacks\": {\"0_0_x\": ");
}

TEST_F(GameStartSceneTest, ALoadedGameComesUpPausedWithNoClockMoved) {
    // Added before Start, which builds the content.
    content.AddElement("cinder").Lifetime = 60;
    TabletopManager& manager = Start();
    StartRecipe("hoard_long");
    manager.tabletop->GetElementStacksManager().ModifyElementQuantity(
        "cinder", 1, Source::Fresh(), Context(Context::ActionSource::Unknown));
    // Takes both clocks off their full 1000 and 60, so that a restored time cannot be mistaken for
    // a fresh one.
    Advance(3);
    // Paused before the times are read, because the frames that finish the save would otherwise
    // move the clocks on.
    manager.SetPausedState(true);
    const float recipeLeft = Situation("hoard").controller->SituationClock().TimeRemaining();
    // The unrounded time: 56.2 seconds, for example, would come back from the save as 57, hence
    // the ceil in the comparison.
    const float cinderLeft = Cards("cinder").front()->LifetimeRemaining();
    PlayUntilSaved();

    // Any beat before the pause would take at least a beat's length off.
    TabletopManager& loaded = Reload();
    Advance(2);
    EXPECT_TRUE(loaded.GetPausedState());
    // Held as a reference so that the same clock can be read again once the game is unpaused.
    const auto& hoard = *Situation("hoard").controller;
    EXPECT_NEAR(hoard.SituationClock().TimeRemaining(), recipeLeft, 1e-3);
    ASSERT_EQ(Cards("cinder").size(), 1u);
    // A card's time is saved in whole seconds, rounded up.
    EXPECT_NEAR(Cards("cinder").front()->LifetimeRemaining(), std::ceil(cinderLeft), 1e-3);

    loaded.SetPausedState(false);
    // The heart beats at most once a frame, so ten frames of one interval each give it room for
    // ten beats.
    driver.Frames(10, Heart::DEFAULT_INTERVAL);
    EXPECT_LT(hoard.SituationClock().TimeRemaining(), recipeLeft - 0.25f) << "the clock runs once unpaused";
}

// The timestamps of the two copies and the embers expected on the table: 3 if the local copy was
// loaded, 5 if the cloud's was.
struct CopiesCase {
    const char* local;
    const char* cloud;
    int embers;
};

class SaveCopiesSceneTest : public GameStartSceneTest, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(SaveCopiesSceneTest, TheNewerCopyIsLoadedAndATieGoesToTheLocalOne) {
    WriteSave(SaveWithEmbers(3, GetParam().local));
    auto cloud = std::make_shared<MemoryCloud>();
    cloud->text = SaveWithEmbers(5, GetParam().cloud);
    TabletopManager& manager = StartWithCloud(cloud);
    EXPECT_EQ(Quantity("ember"), GetParam().embers);
    EXPECT_TRUE(manager.GetPausedState());
}

// The cloud copy is five minutes newer, then equally old, then five minutes older. It wins only in
// the first case.
INSTANTIATE_TEST_SUITE_P(Stamps, SaveCopiesSceneTest,
                         ::testing::Values(CopiesCase{"2026/03/01 10:00:00", "2026/03/01 10:05:00", 5},
                                           CopiesCase{"2026/03/01 10:00:00", "2026/03/01 10:00:00", 3},
                                           CopiesCase{"2026/03/01 10:00:00", "2026/03/01 09:55:00", 3}));

TEST_F(GameStartSceneTest, RefusedContentLeavesAnInertSceneThatSaysWhy) {
    // With no compendium registered, the scene is left to the content under the asset root, which
    // is pointed at the faulty fixtures before the scene loads.
    registerContent = false;
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/content/import/fixtures/faulty");
    // Has to exist before Start, as the error is logged while the scene loads.
    CapturedLog log;
    TabletopManager& manager = Start();

    EXPECT_TRUE(manager.IsDisabled());
    EXPECT_THAT(manager.RegisteredServices(), ::testing::IsEmpty());
    EXPECT_FALSE(Registry().TryRetrieve<ITabletopManager>());
    ASSERT_TRUE(manager.problemLine);
    EXPECT_TRUE(manager.problemLine->Owner().IsActiveInHierarchy());
    EXPECT_FALSE(manager.problemLine->GetText().empty());
    // The player and the log get the same text, so a report of one can be found in the other.
    EXPECT_TRUE(log.HasError(manager.problemLine->GetText()));
    Advance(1);
    EXPECT_FALSE(SaveText());
    driver.SavePicture("game-refused-content");
}

} // namespace
} // namespace kestal::test
