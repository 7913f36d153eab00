/*
 * Plays the game scene through the moments at which it saves or must not: the interval timer, a
 * held drag, a failed write, a requested blocker, going to the background and closing the window.
 * Tests move game time with Advance and then call FinishSaves, because the file is written on a
 * worker thread and its result is seen only in later frames. Where a save has to be complete at
 * once, the check comes without FinishSaves. The last suite uses the same scene to check the grid
 * snap setting.
 */
#include "framework/App.h"
#include "framework/Application.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/StoredSettings.h"
#include "game/SaveBlockers.h"
#include "game/SpeedController.h"
#include "game/TabletopManager.h"
#include "saves/GameSaveManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TableOptionsStandIn.h"
#include "viewkit/AutosaveWindow.h"
#include "viewkit/GridSnapping.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace kestal::test {
namespace {

class GameSavingSceneTest : public GameSceneTest {
protected:
    bool NoticeShown() const { return Manager().autosaveNotifier->Owner().IsActiveInHierarchy(); }
    bool Saved() const { return SaveText().has_value(); }
};

TEST_F(GameSavingSceneTest, TheGameSavesEveryFiveMinutesWithAShortNotice) {
    TabletopManager& manager = Start();
    // 299.5 seconds stay under the 300 of the interval; the next 0.75 bring the timer to 300.25,
    // so the save has to fall in the second step.
    Advance(299.5);
    EXPECT_FALSE(Saved());
    Advance(0.75);
    FinishSaves();
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(NoticeShown());
    EXPECT_LT(manager.HousekeepingTimer(), 1.5f) << "the timer starts again at the save";
    Advance(4);
    EXPECT_FALSE(NoticeShown()) << "the notice goes after three seconds";
    EXPECT_FALSE(manager.GetPausedState()) << "the heart is back after the save";
}

TEST_F(GameSavingSceneTest, ADragHeldOverTheSaveTimeSavesOnTheFrameAfterTheRelease) {
    TabletopManager& manager = Start();
    Advance(295);
    driver.DragAndHold(driver.Card("ember"), fw::Vec2{900, 200}, SceneDriver::Pointer::Finger());
    ASSERT_TRUE(DraggableToken::itemBeingDragged);
    // 295 and 10 seconds make 305, so the save falls due in the middle of the drag and has to wait
    // for the release.
    Advance(10);
    EXPECT_FALSE(Saved());
    EXPECT_GE(manager.HousekeepingTimer(), 300) << "the timer runs on while saving is unsafe";

    driver.Release(SceneDriver::Pointer::Finger());
    FinishSaves();
    EXPECT_TRUE(Saved());
    EXPECT_LT(manager.HousekeepingTimer(), 1);
}

TEST_F(GameSavingSceneTest, AFailedAutosaveIsTriedAgainFiveSecondsLater) {
    Start();
    // A folder where the save file should be: every write fails.
    std::filesystem::create_directory(folder.Path() / "save.txt");
    Advance(300.25);
    FinishSaves();
    EXPECT_EQ(GameSaveManager::FailedSaveCount(), 1);
    // The retry is due five seconds after the failure: 4 seconds are too few for it, and 1.5 more
    // make 5.5. The count of failures is what shows a retry here, since the folder in the way
    // makes that one fail too.
    Advance(4);
    EXPECT_EQ(GameSaveManager::FailedSaveCount(), 1);
    Advance(1.5);
    FinishSaves();
    EXPECT_EQ(GameSaveManager::FailedSaveCount(), 2);
}

TEST_F(GameSavingSceneTest, TheLastIntervalStepTurnsAutosaveOff) {
    TabletopManager& manager = Start();
    // The setting is a step and not a time: step 2 gives 120 seconds, while step 11 means off.
    manager.SetAutosaveInterval(11);
    EXPECT_EQ(manager.AutosaveInterval(), TabletopManager::AutosaveOff);
    // With autosave off even a forced save must not happen, and neither may the timer's in 601
    // seconds, which is more than two intervals of 300.
    manager.ForceAutosave();
    Advance(601);
    EXPECT_FALSE(Saved());

    manager.SetAutosaveInterval(2);
    EXPECT_EQ(manager.AutosaveInterval(), 120);
}

TEST_F(GameSavingSceneTest, TheStoredIntervalIsAppliedAtStartUp) {
    // The setting is stored before Start because the scene reads it while starting.
    fw::StoredSettings::SetFloat(TableOptionsStandIn::AutosaveIntervalSetting, 11);
    EXPECT_EQ(Start().AutosaveInterval(), TabletopManager::AutosaveOff);
}

TEST_F(GameSavingSceneTest, ARefusedSaveTellsWhoAskedAndStartsNothing) {
    TabletopManager& manager = Start();
    SaveBlockers::Request(NonSaveableType::WindowAnim, true);
    // Starts empty, so that an answer of false can be told from a callback that was never called.
    std::optional<bool> answer;
    manager.Run(manager.SaveGameAsync(
        false, 0, false, [&](bool saved) { answer = saved; }, false));
    // Checked before another frame runs: the refusal has to be answered within the call itself.
    EXPECT_EQ(answer, false);
    FinishSaves();
    EXPECT_FALSE(Saved());

    SaveBlockers::Request(NonSaveableType::WindowAnim, false);
    // Cleared so that the first answer cannot pass for the second one.
    answer.reset();
    manager.Run(manager.SaveGameAsync(
        false, 0, false, [&](bool saved) { answer = saved; }, false));
    FinishSaves();
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(Saved());
}

TEST_F(GameSavingSceneTest, SavingWaitsUntilTheLastOfTwoGreedyFlightsHasLanded) {
    Start();
    SaveBlockers::Request(NonSaveableType::Greedy, true);
    SaveBlockers::Request(NonSaveableType::Greedy, true);
    SaveBlockers::Request(NonSaveableType::Greedy, false);
    EXPECT_FALSE(Manager().IsSafeToAutosave());
    SaveBlockers::Request(NonSaveableType::Greedy, false);
    EXPECT_TRUE(Manager().IsSafeToAutosave());
    // The requests are counted and the count stops at zero. Were this extra withdrawal to take it
    // to -1, the next request would only bring it back to 0 and saving would wrongly count as
    // free.
    SaveBlockers::Request(NonSaveableType::Greedy, false);
    SaveBlockers::Request(NonSaveableType::Greedy, true);
    EXPECT_FALSE(Manager().IsSafeToAutosave()) << "a stray withdrawal must not cancel the next request";
}

TEST_F(GameSavingSceneTest, GoingToTheBackgroundSavesAtOnceAndShowsTheSettings) {
    TabletopManager& manager = Start();
    Advance(10);
    driver.SendToBackground();
    // No FinishSaves comes before this check, so the write has to be over when SendToBackground
    // returns.
    EXPECT_TRUE(Saved()) << "written before the system may end the app";
    EXPECT_TRUE(manager.optionsPanel->GetVisibility());
    EXPECT_TRUE(manager.GetPausedState());
    driver.BringToForeground();
    driver.SendToBackground();
    EXPECT_TRUE(manager.optionsPanel->GetVisibility()) << "shown, never hidden, by going away";
}

TEST_F(GameSavingSceneTest, GoingToTheBackgroundMidDragSavesOnceTheCardIsBack) {
    Start();
    driver.DragAndHold(driver.Card("ember"), fw::Vec2{900, 200}, SceneDriver::Pointer::Finger());
    driver.SendToBackground();
    driver.BringToForeground();
    // Here the frames are needed, as the save may come only after the drag has ended.
    FinishSaves();
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_TRUE(Saved());
}

TEST_F(GameSavingSceneTest, ClosingTheWindowSavesWithinTheClosingFrame) {
    TabletopManager& manager = Start();
    Advance(10);
    fw::App::PushEvent(fw::InputEvent::Of(fw::InputEventType::Quit));
    driver.Frame();
    ASSERT_TRUE(fw::Application::QuitRequested());
    EXPECT_TRUE(Saved()) << "written before the process ends, without another frame";
    // Text on disk alone would not show that the save task is over, so the pending flag is checked
    // as well.
    EXPECT_FALSE(GameSaveManager::SavePending());
    EXPECT_EQ(GameSaveManager::FailedSaveCount(), 0);
    EXPECT_FALSE(manager.optionsPanel->GetVisibility()) << "nothing to show on the way out";
}

TEST_F(GameSavingSceneTest, ASaveWhilePausedLeavesTheHeartPaused) {
    TabletopManager& manager = Start();
    manager.SetPausedState(true);
    // Saving stops the heart for a while and then brings it back, so it has to restore the earlier
    // state and not simply unpause.
    manager.ForceAutosave();
    FinishSaves();
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(manager.GetPausedState());
}

struct SnapCase {
    float setting;
    float gridSize;
};

class GridSnapSettingSceneTest : public GameSavingSceneTest,
                                 public ::testing::WithParamInterface<SnapCase> {};

TEST_P(GridSnapSettingSceneTest, RoundsHalvesToEven) {
    Start().SetGridSnapSize(GetParam().setting);
    EXPECT_EQ(GridSnapping::GridSnapSize(), GetParam().gridSize);
}

// The setting is rounded to a whole step before the size is chosen. 2.5 becomes 2 and gives 0.5,
// where rounding halves up would make it 3 and give 0.25; 3.5 becomes 4, which has no size and
// gives 0.
INSTANTIATE_TEST_SUITE_P(Sizes, GridSnapSettingSceneTest,
                         ::testing::Values(SnapCase{1, 1}, SnapCase{2, 0.5f}, SnapCase{3, 0.25f},
                                           SnapCase{2.5f, 0.5f}, SnapCase{3.5f, 0}, SnapCase{1.5f, 0.5f},
                                           SnapCase{0, 0}));

} // namespace
} // namespace kestal::test
