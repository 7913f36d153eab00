/*
 * Drives the settings panel inside the running game scene through simulated taps, keys and slider
 * values, and checks what it does to the pause lock, the save file, the stored settings and the
 * scene that comes next. A test calls Open first, which loads the game scene, then usually
 * OpenPanel, and looks objects up afresh by path, since a scene load replaces them. A save
 * finishes on a worker thread, so the tests that expect a file wait in FinishSaves before they
 * look for it. High contrast and the zoom lock are static and outlast a scene, so the fixture's
 * destructor resets them.
 */
#include "content/language/LanguageManager.h"
#include "framework/Component.h"
#include "framework/GameObject.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/TaskHost.h"
#include "framework/ui/Button.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "frontend/BackgroundMusic.h"
#include "frontend/settings/DebugAccess.h"
#include "frontend/settings/OptionsPanel.h"
#include "frontend/settings/TableOptionsAddition.h"
#include "frontend/settings/TableSession.h"
#include "game/GameSceneTemplate.h"
#include "game/IDebugConsole.h"
#include "game/SpeedController.h"
#include "game/TabletopManager.h"
#include "saves/GameSaveManager.h"
#include "situations/details/DetailsWindows.h"
#include "situations/details/TokenDetailsWindow.h"
#include "situations/notifier/NotificationWindow.h"
#include "situations/notifier/Notifier.h"
#include "tests/frontend/FrontEndScene.h"
#include "tests/support/FakeSituationAnchor.h"
#include "viewkit/GridSnapping.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/TableZoomLock.h"
#include "viewkit/help/OverlayHelp.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace kestal::test {
namespace {

using fw::SceneNumber;
using Pointer = SceneDriver::Pointer;

// Path prefixes that end in a slash, so that a child's name can be appended: Sheet plus "Help" is
// the path of the help button.
constexpr const char* Sheet = "OptionsPanel/Window/Room/Sheet/";
constexpr const char* Actions = "OptionsPanel/Window/Room/Sheet/PauseActions/";

// A console that counts how the settings toggle it, and closes them as the
// real one does.
class CountingConsole : public fw::Component, public IDebugConsole {
public:
    int toggles = 0;

    bool HandleFrameKeys() override { return false; }
    bool AllowsGameKey(std::string_view) const override { return true; }
    // Closes the settings before it counts, and only when both conditions hold, so toggles is the
    // number of accepted requests and not the number of calls.
    bool ToggleFromSettings(bool settingsShowing, bool accessCheckPasses,
                            const std::function<void()>& closeSettings) override {
        if (!settingsShowing || !accessCheckPasses)
            return false;
        closeSettings();
        ++toggles;
        return true;
    }
    void Close() override {}
    void SetInput(const std::optional<std::string>&) override {}
};

// The game scene as the app builds it, on the shipped content, with the
// settings panel joined to it, and the front end's menu to leave for.
class TableOptionsSceneTest : public FrontEndScene {
protected:
    TableOptionsSceneTest() {
        GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(),
                                         {TableOptionsAddition::Add});
    }
    ~TableOptionsSceneTest() override {
        // Both are static, so a value left behind here could change the outcome of the next test
        // in the same process.
        TabletopManager::SetHighContrast(false);
        TableZoomLock::ResetForTests();
    }

    // Language and content have to be set before Start, because the scene is built from them. The
    // three frames let the new objects settle before a caller touches them.
    TabletopManager& Open(const std::string& culture = "en") {
        LanguageManager::SetLanguage(culture);
        RegisterShippedContent(culture);
        Start(SceneNumber::GameScene);
        driver.Frames(3);
        return Manager();
    }
    // Looked up on each call and not kept, because a scene load replaces the manager. It throws
    // when there is none, for example once the menu scene has taken over.
    TabletopManager& Manager() const {
        fw::GameObject* object = driver.Find("TabletopManager");
        if (!object || !object->Get<TabletopManager>())
            throw std::runtime_error("the game scene is not loaded");
        return *object->Get<TabletopManager>();
    }
    // Needs the game scene to be loaded, as the object found is used at once.
    OptionsPanel& Panel() const { return *driver.Find("OptionsPanel")->Get<OptionsPanel>(); }
    // The controls are indexed by the numeric value of the setting, so settingControls must stay
    // in the order of the GameSetting enum.
    fw::Slider& Slider(GameSetting setting) const {
        return *Panel().settingControls[static_cast<std::size_t>(setting)].slider;
    }
    void Press(const std::string& path) { driver.Tap(path, Pointer::Finger()); }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void OpenPanel() {
        Press(TableOptionsAddition::SettingsButtonName);
        ASSERT_TRUE(Panel().GetVisibility());
        // The sheet takes its size in the frames after it opens.
        driver.Frames(5);
    }
    // The save runs on a worker thread; frames of next to no game time
    // until its task has seen the result.
    void FinishSaves() {
        // Gives the save task a chance to start, so that SavePending is not asked too early and
        // found false.
        driver.Frames(2, 1e-4);
        // Each round gives the worker a millisecond of real time and the task one frame. The bound
        // of 5000 rounds adds up to half a second of game time; past it the helper returns without
        // failing, and the test's own checks have to show the missing save.
        for (int frame = 0; frame < 5000 && GameSaveManager::SavePending(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            driver.Frames(1, 1e-4);
        }
        // The result is in, but whatever follows from it, such as the panel closing, may need
        // another frame.
        driver.Frames(2, 1e-4);
    }
};

// The game must be seen running first, or the last check, that closing gives back the state found
// on opening, would prove nothing.
TEST_F(TableOptionsSceneTest, ThePauseMenuOpensFromItsButtonAndHoldsTheGameStill) {
    TabletopManager& manager = Open();
    ASSERT_FALSE(manager.GetPausedState());
    EXPECT_FALSE(Panel().GetVisibility());
    EXPECT_TRUE(Panel().isInGame);
    EXPECT_TRUE(Panel().initialised);

    OpenPanel();
    EXPECT_TRUE(manager.GetPausedState());
    EXPECT_TRUE(manager.speedController->IsLocked());
    EXPECT_TRUE(TableZoomLock::IsHeld());
    // Without the lock this call would lift the pause and the next check would fail.
    manager.speedController->TogglePause();
    EXPECT_TRUE(manager.GetPausedState()) << "locked while the panel is open";

    Press(std::string(Sheet) + "Help");
    ASSERT_TRUE(Panel().HelpGuide->GetVisibility()) << "the guide opens over the panel";
    driver.Frames(5);
    driver.SavePicture("table-help-over-settings");
    Press("OverlayHelp/Window/Frame/Close");
    EXPECT_FALSE(Panel().HelpGuide->GetVisibility());
    EXPECT_TRUE(Panel().GetVisibility()) << "back to the panel";
    Press(std::string(Sheet) + "Help");
    // Escape with the guide on top closes guide and panel together, whereas the guide's own Close
    // button went back to the panel.
    driver.PressKey("Escape");
    driver.Frames(2);
    driver.ReleaseKey("Escape");
    EXPECT_FALSE(Panel().GetVisibility()) << "the back key closes the panel";
    EXPECT_FALSE(Panel().HelpGuide->GetVisibility()) << "and the guide opened from it";
    OpenPanel();

    Press(std::string(Sheet) + "Close");
    EXPECT_FALSE(Panel().GetVisibility());
    EXPECT_FALSE(manager.speedController->IsLocked());
    EXPECT_FALSE(TableZoomLock::IsHeld());
    EXPECT_FALSE(manager.GetPausedState()) << "the game runs on as it was";
}

TEST_F(TableOptionsSceneTest, SaveWritesTheRunAndClosesThePanel) {
    Open();
    // Removed once the scene is up, so that a file found later was written after this point.
    std::filesystem::remove(SaveFile());
    OpenPanel();
    Press(std::string(Actions) + "Save");
    FinishSaves();
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_FALSE(Panel().GetVisibility());
    EXPECT_FALSE(Manager().GetPausedState()) << "closed, the panel gives the game back as it was";
    EXPECT_TRUE(Interactable(std::string(Actions) + "Save")) << "the button comes back";
}

TEST_F(TableOptionsSceneTest, LeaveSavesAndLoadsTheMenuWhichOffersToContinue) {
    Open();
    std::filesystem::remove(SaveFile());
    OpenPanel();
    Press(std::string(Actions) + "Leave");
    // The save is waited for before the menu is, and the file is checked after the change of
    // scene, so it has to outlast that change too.
    FinishSaves();
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene));
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

// The panel's save task outlives the scene; a save the scene did not see to
// its end answers that nothing was written, and nothing is left to run on
// the manager that has gone.
TEST_F(TableOptionsSceneTest, ASaveCutShortByLeavingTheSceneAnswersFalse) {
    Open();
    auto* session = driver.Find("OptionsPanel")->Get<TableSession>();
    ASSERT_NE(session, nullptr);
    // Shared, because the callback may run after the scene has gone, and optional, so that no
    // answer yet stays distinct from an answer of false.
    auto answer = std::make_shared<std::optional<bool>>();
    // The persistent host keeps the task alive through the scene load, so it is still there to
    // give its answer. No frames are run before the load is requested, which leaves the save
    // unfinished when the scene goes.
    fw::PersistentTaskHost().Run(session->SaveGame([answer](bool saved) { *answer = saved; }));
    fw::Scenes::Load(static_cast<int>(SceneNumber::MenuScene));
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene));
    FinishSaves();
    // An empty optional fails this comparison as well, so the callback must have been called.
    EXPECT_EQ(*answer, std::optional<bool>(false));
}

TEST_F(TableOptionsSceneTest, AbandonLoadsTheMenuWithoutSaving) {
    Open();
    std::filesystem::remove(SaveFile());
    OpenPanel();
    Press(std::string(Actions) + "Abandon");
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(TableOptionsSceneTest, RestartAsksFirstThenBeginsTheRunAgain) {
    // The Ref turns false once its object is destroyed, which tells a reloaded scene from the old
    // one.
    fw::Ref<TabletopManager> first(&Open());
    OpenPanel();
    const std::string restart = std::string(Actions) + "Restart";
    Press(restart);
    EXPECT_EQ(TextOf(restart + "/Label"), "Really Restart?");
    // Long enough for a restart that did not wait for the answer to show itself. The second press
    // after it must still count as the confirmation.
    driver.Frames(150);
    ASSERT_TRUE(first) << "one press only asks";
    Press(restart);
    driver.Frames(3);
    EXPECT_FALSE(first) << "the scene was loaded again";
    EXPECT_FALSE(Manager().GetPausedState()) << "a new run, not the saved one";
    EXPECT_FALSE(Panel().GetVisibility());
}

// Each setting changed over the table reaches the table at once, is
// stored, and is in effect again when the scene is next built.
TEST_F(TableOptionsSceneTest, SettingsChangedInTheGameApplyAndPersist) {
    Open();
    OpenPanel();
    // The sliders hold steps, not the settings' own values: 11 on the autosave slider means off, 3
    // on the grid slider gives a snap size of 0.25, and 0 on the notification slider gives a
    // waitTime of 10.
    Slider(GameSetting::AutosaveInterval).SetValue(11);
    Slider(GameSetting::GridSnapSize).SetValue(3);
    Slider(GameSetting::HighContrast).SetValue(1);
    Slider(GameSetting::NotificationTime).SetValue(0);
    TabletopManager& manager = Manager();
    EXPECT_EQ(manager.AutosaveInterval(), TabletopManager::AutosaveOff);
    EXPECT_EQ(GridSnapping::GridSnapSize(), 0.25f);
    EXPECT_TRUE(TabletopManager::GetHighContrast());
    const DetailsWindows* details = driver.Find("MenuCanvas")->GetInChildren<DetailsWindows>(true);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->tokenDetails->waitTime, 10.0f);
    // The store keeps the slider's step, 11, and not the value worked out from it, so the slider
    // can be put back to the same place later.
    EXPECT_EQ(fw::StoredSettings::GetFloat("AutosaveInterval"), 11.0f);

    // These statics survive a scene load. They are changed first, so that finding 0.25 and true
    // again shows that the stored settings were applied and not merely left over.
    GridSnapping::SetGridSnapSize(1);
    TabletopManager::SetHighContrast(false);
    Start(SceneNumber::GameScene);
    driver.Frames(3);
    EXPECT_EQ(Manager().AutosaveInterval(), TabletopManager::AutosaveOff);
    EXPECT_EQ(GridSnapping::GridSnapSize(), 0.25f);
    EXPECT_TRUE(TabletopManager::GetHighContrast());
    EXPECT_EQ(Slider(GameSetting::AutosaveInterval).Value(), 11.0f);
    EXPECT_EQ(TextOf(std::string(Sheet) + "GameSettings/AutosaveInterval/Value"), "Off");
}

TEST_F(TableOptionsSceneTest, TheAccessCodeOnTheSlidersOpensTheConsoleOnceInThePanelsPlace) {
    if (!DebugAccess::Built())
        GTEST_SKIP() << "a build without the developer tools has no access code";
    TabletopManager& manager = Open();
    auto* console = fw::GameObject::Create("Console")->AddComponent<CountingConsole>();
    // Set before any slider moves, so that a request from the panel reaches the counter.
    manager.debugTools = console;
    OpenPanel();

    Slider(GameSetting::MusicVolume).SetValue(DebugAccess::Code.music);
    Slider(GameSetting::SoundVolume).SetValue(DebugAccess::Code.sound);
    EXPECT_EQ(console->toggles, 0) << "two of the three sliders";
    Slider(GameSetting::NotificationTime).SetValue(DebugAccess::Code.notificationTime);
    EXPECT_EQ(console->toggles, 1);
    EXPECT_FALSE(Panel().GetVisibility()) << "the console takes the panel's place";

    OpenPanel();
    // The three code sliders still stand at their code values here. Moving a different slider must
    // not count as entering the code again, or the panel would close under the player.
    Slider(GameSetting::GridSnapSize).SetValue(2);
    EXPECT_EQ(console->toggles, 1) << "a code already set opens nothing again";
    EXPECT_TRUE(Panel().GetVisibility());
}

TEST_F(TableOptionsSceneTest, TheSaveErrorsContinueButtonClosesItsWindow) {
    TabletopManager& manager = Open();
    // Shown directly through the notifier, with no failed save behind it, so only the window and
    // its button are under test.
    manager.notifier->ShowSaveError(true);
    driver.Frames(30);
    // The window is hidden and not destroyed when it closes, so this reference can still be asked
    // afterwards.
    fw::GameObject& window = manager.notifier->saveErrorWindow->Owner();
    ASSERT_TRUE(window.IsActiveInHierarchy());
    driver.Tap(&manager.notifier->continueBtnSaveError->Owner(), Pointer::Finger());
    driver.Frames(60);
    EXPECT_FALSE(window.IsActiveInHierarchy());
}

TEST_F(TableOptionsSceneTest, AnImpendingDoomPlaysItsTrackUntilNoSituationSignalsIt) {
    TabletopManager& manager = Open();
    const auto* music = driver.Find("Music")->Get<BackgroundMusic>();
    ASSERT_EQ(manager.backgroundMusic.Get(), music);
    const auto doom = ResourcesManager::GetImpendingDoomMusic();
    ASSERT_FALSE(doom.empty());
    FakeSituationAnchor first("1_1");
    manager.SignalImpendingDoom(first);
    EXPECT_EQ(music->CurrentClip(), doom.front());
    // The signal belongs to the situation that gave it, and the same one withdraws it. The check
    // after this asks only that the doom track has stopped, not which track follows.
    manager.NoMoreImpendingDoom(first);
    EXPECT_NE(music->CurrentClip(), doom.front());
}

// The table with its settings button, then the pause menu over it, at each
// phone shape in a Latin, a Cyrillic and a CJK culture.
class TableOptionsPicturesSceneTest : public TableOptionsSceneTest,
                                      public ::testing::WithParamInterface<const char*> {};

TEST_P(TableOptionsPicturesSceneTest, ThePauseMenuOverTheTable) {
    const std::string culture = GetParam();
    Open(culture);
    // Each round starts and ends with the panel closed, so the first picture of the next screen
    // shows the bare table.
    for (const SceneDriver::ScreenSize screen : SceneDriver::PhoneScreens()) {
        driver.Resize(screen);
        driver.Frames(20);
        driver.SavePicture("table-settings-button-" + culture);
        OpenPanel();
        driver.Frames(20);
        driver.SavePicture("table-settings-" + culture);
        Press(std::string(Sheet) + "Close");
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, TableOptionsPicturesSceneTest, ::testing::Values("en", "ru", "zh-hans"),
                         [](const ::testing::TestParamInfo<const char*>& culture) {
                             // GoogleTest does not allow a hyphen in a parameter's name, so
                             // "zh-hans" becomes "zh", while "en" and "ru" pass through unchanged.
                             return std::string(culture.param) == "zh-hans" ? std::string("zh")
                                                                            : std::string(culture.param);
                         });

} // namespace
} // namespace kestal::test
