/*
 * Presses the game's keys in a running scene and checks what they do to the speed, the pause, the
 * open windows and the settings, then follows a run from its ending to the end scene. The speed
 * keys, the settings and other holders meet in one pause lock: while it is held, requests to
 * change speed or pause are ignored, and its release gives back the earlier state. The end-of-run
 * tests register an end scene of their own and read the save text to tell a run in progress from
 * the state between runs.
 */
#include "content/compendium/ICompendium.h"
#include "content/json/SimpleJsonImporter.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/ui/InputField.h"
#include "framework/ui/UiRect.h"
#include "game/EndGameAnimController.h"
#include "game/IOptionsPanel.h"
#include "game/SpeedController.h"
#include "game/TabletopManager.h"
#include "saves/CrossSceneState.h"
#include "saves/GameSaveManager.h"
#include "saves/SaveCopy.h"
#include "situations/statusbar/StatusBar.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/game/GameSceneTest.h"

#include <gmock/gmock.h>

namespace kestal::test {
namespace {

class GameControlsSceneTest : public GameSceneTest {
protected:
    void Key(const std::string& key) {
        driver.PressKey(key);
        driver.ReleaseKey(key);
    }
    // Speed and pause are separate: a paused game still reports a speed, so tests check both.
    GameSpeed Speed() const { return Manager().TheHeart()->GetGameSpeed(); }
    bool Paused() const { return Manager().GetPausedState(); }
    IOptionsPanel& Options() const { return *Manager().optionsPanel; }
};

TEST_F(GameControlsSceneTest, SpeedKeysAndPauseDriveTheHeart) {
    Start();
    Key("M");
    EXPECT_EQ(Speed(), GameSpeed::Fast);
    Key("Space");
    EXPECT_TRUE(Paused());
    // The game is both fast and paused here, so this one key has two things to undo.
    Key("N");
    EXPECT_EQ(Speed(), GameSpeed::Normal);
    EXPECT_FALSE(Paused()) << "normal speed unpauses";
    Key("Space");
    Key("Space");
    EXPECT_FALSE(Paused());
}

TEST_F(GameControlsSceneTest, CancelClosesTheFirstOpenWindowElseShowsOrHidesTheSettings) {
    Start();
    situations->CreateSituation(
        SituationCreationCommand(compendium->GetVerbById("workshop"), nullptr, SituationState::Unstarted),
        std::nullopt);
    SituationController& work = *Situation("work").controller;
    SituationController& workshop = *Situation("workshop").controller;
    // Opening one window closes the others; a loaded game may have two.
    workshop.OpenWindow();
    // Set directly, because OpenWindow would close the workshop's window and leave only one to
    // test with.
    work.IsOpen = true;

    // Each press does one thing: it closes work's window, then the workshop's, then shows the
    // settings, then hides them. The settings come up only when no window is left open.
    Key("Escape");
    EXPECT_FALSE(work.IsOpen);
    EXPECT_TRUE(workshop.IsOpen);
    Key("Escape");
    EXPECT_FALSE(workshop.IsOpen);
    EXPECT_FALSE(Options().GetVisibility());
    Key("Escape");
    EXPECT_TRUE(Options().GetVisibility());
    EXPECT_TRUE(Paused()) << "the settings hold the game in pause";
    Key("Escape");
    EXPECT_FALSE(Options().GetVisibility());
    EXPECT_FALSE(Paused());
}

TEST_F(GameControlsSceneTest, StartRecipeAndCollectAllWorkOnTheOpenWindow) {
    Start();
    SituationController& work = *Situation("work").controller;
    // Return acts on the open window, so without this the key would have no recipe to start.
    work.OpenWindow();
    Key("Return");
    EXPECT_TRUE(work.IsOngoing());
}

TEST_F(GameControlsSceneTest, NoKeyIsACommandWhileTheNameIsTyped) {
    TabletopManager& manager = Start();
    fw::InputField* name = manager.statusBar->Owner().GetInChildren<fw::InputField>();
    ASSERT_TRUE(name);
    name->ActivateInputField();
    // Lets the focus take effect before the first key arrives.
    driver.Frame();
    // Each of these keys would leave its own trace if it got through: fast speed, a pause, or the
    // settings on screen.
    Key("M");
    Key("Space");
    Key("Escape");
    EXPECT_EQ(Speed(), GameSpeed::Normal);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Options().GetVisibility());
}

TEST_F(GameControlsSceneTest, ALockedPauseIgnoresEverySpeedControl) {
    TabletopManager& manager = Start();
    SpeedController& speed = *manager.speedController;
    speed.LockToPause(true);
    Key("N");
    Key("M");
    Key("Space");
    // Direct calls are tried as well as keys, so the lock has to be kept by the controller itself
    // and not just by the key handling.
    speed.SwitchNormalFast();
    speed.SetPausedState(false, true, false);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Speed(), GameSpeed::Normal);
    speed.LockToPause(false);
    EXPECT_FALSE(Paused()) << "unlocking gives back the pause state it found";
}

TEST_F(GameControlsSceneTest, TheSettingsClosedDuringAnotherLockKeepTheGamePaused) {
    TabletopManager& manager = Start();
    // Holds on the lock add up: one here, two while the settings are open, one after the second
    // Escape, and none after the release below, when the game runs again.
    manager.LockSpeedController(true); // as the map of doors holds it
    Key("Escape");
    Key("Escape");
    EXPECT_FALSE(Options().GetVisibility());
    EXPECT_TRUE(Paused()) << "the other holder still holds the lock";
    manager.LockSpeedController(false);
    EXPECT_FALSE(Paused());
}

class GameEndSceneTest : public GameSceneTest {
protected:
    GameEndSceneTest() {
        // The fade ends by loading this scene number, so something must be registered under it.
        // The single object serves as proof of arrival.
        fw::Scenes::Register(EndGameAnimController::EndSceneNumber, "EndScene",
                             [](fw::Scene& scene) { scene.CreateObject("EndScreen"); });
    }
    void EndTheRun() {
        Manager().Run(Manager().EndGame(compendium->GetEndingById("fin"), *Situation("work").controller));
    }
    // False for a missing save as well as for one between runs, so a test that expects false
    // should first make sure that SaveText has a value.
    bool SaveIsActive() const {
        const std::optional<std::string> text = SaveText();
        return text && IsActiveSave(*SimpleJsonImporter::Import(*text, false));
    }
};

TEST_F(GameEndSceneTest, TheEndOfARunCountsOnceSavesBetweenRunsAndFadesToTheEndScene) {
    // Starting from 2, a run counted once gives 3, while counting both calls of EndTheRun would
    // give 4.
    fw::StoredSettings::SetInt(TabletopManager::CompletedRunsSetting, 2);
    Start();
    EndTheRun();
    EndTheRun();
    FinishSaves();
    EXPECT_EQ(fw::StoredSettings::GetInt(TabletopManager::CompletedRunsSetting), 3);
    ASSERT_TRUE(SaveText());
    EXPECT_FALSE(SaveIsActive()) << "the between-runs save";
    EXPECT_EQ(CrossSceneState::GetCurrentEnding()->Id, "fin");
    EXPECT_FALSE(CrossSceneState::GetAvailableLegacies().empty());
    EXPECT_TRUE(Manager().endGameAnimController->IsEnding());
    EXPECT_TRUE(Cards("ash").empty()) << "every card burns";

    // An autosave asked for after the ending must not replace the between-runs save. The time that
    // follows would let a wrongly accepted one be written.
    Manager().ForceAutosave();
    Advance(1.5);
    FinishSaves();
    EXPECT_FALSE(SaveIsActive()) << "no autosave writes the ended run over it";
    driver.SavePicture("game-end-fading");
    Advance(4);
    driver.Frames(2);
    EXPECT_TRUE(driver.Find("EndScreen"));
}

TEST_F(GameEndSceneTest, CancelSkipsThePanToTheEndingVerb) {
    TabletopManager& manager = Start();
    EndTheRun();
    FinishSaves();
    driver.PressKey("Escape");
    const fw::UiRect& table = *manager.endGameAnimController->tableContent;
    // Read straight after the key press, so it shows a jump to the final offset and not a pan that
    // ran its course.
    EXPECT_EQ(table.AnchoredPosition(), EndGameAnimController::DefaultTargetPosOffset);
}

} // namespace
} // namespace kestal::test
