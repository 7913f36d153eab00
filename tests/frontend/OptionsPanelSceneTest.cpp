/*
 * Tests the settings panel alone, on a bare canvas, with a fake game in place of the table. A
 * change goes from a slider, or from a direct call of Handle, to the stored settings, the label
 * and whatever the setting governs: music, effects mixer, interface scale or game. Start builds
 * the panel and applies the stored values, so anything a test stores must be stored before it;
 * Open then shows the panel, without which most changes are not kept. The other tests cover the
 * pause actions, the system page, the help button and the layout on several screens.
 */
#include "content/language/LanguageTable.h"
#include "framework/Application.h"
#include "framework/Assets.h"
#include "framework/Display.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/PersistentData.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/World.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/NullAudioDevice.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "frontend/BackgroundMusic.h"
#include "frontend/SoundManager.h"
#include "frontend/settings/DebugAccess.h"
#include "frontend/settings/OptionsPanel.h"
#include "frontend/settings/OptionsPanelTemplate.h"
#include "frontend/settings/RestartButton.h"
#include "saves/GameSaveManager.h"
#include "tests/frontend/FakeGameSession.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"
#include "viewkit/TableZoomLock.h"
#include "viewkit/help/OverlayHelp.h"
#include "viewkit/scaling/CanvasScaleManager.h"
#include "viewkit/scaling/InterfaceSize.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using Place = OptionsPanelTemplate::Place;
using Screen = test::SceneDriver::ScreenSize;

// Both are 720 high and differ only in width: 960 / 720 is 4:3, and 1680 / 720 is 7:3, that is
// 21:9.
constexpr Screen Square4x3{960, 720};
constexpr Screen Ultrawide21x9{1680, 720};

// The settings panel on a canvas scaled by the interface size, with the
// app's sound manager, the scene's music and (at the table) a game, in a
// data folder whose name has a space and a quote in it.
class OptionsPanelSceneTest : public ::testing::Test {
protected:
    explicit OptionsPanelSceneTest(Screen screen = test::SceneDriver::Wide16x9) : driver({.screen = screen}) {
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        fw::PersistentData::SetFolder(dataFolder);
        auto null = std::make_unique<fw::NullAudioDevice>();
        // The plain pointer is taken before ownership moves to fw::Audio, so that the tests can
        // still ask which sounds were played.
        device = null.get();
        fw::Audio::UseDevice(std::move(null));
        LanguageTable::LoadCulture("en");
        // The lock is static, so it is cleared both before and after each test; a hold left behind
        // would make the zoom checks meaningless.
        TableZoomLock::ResetForTests();
        // Records the address instead of opening anything, and reports success. It holds a pointer
        // to this fixture, so it must not be called once the fixture is gone.
        fw::Application::SetUrlOpener([this](std::string_view url) {
            openedUrls.emplace_back(url);
            return true;
        });
        // An empty scene under the menu's number gives leaving and abandoning somewhere to go
        // without building the real menu.
        fw::Scenes::Register(static_cast<int>(fw::SceneNumber::MenuScene), "MenuScene", [](fw::Scene&) {});

        fw::World::OpenBuildScope();
        sounds = fw::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        // The one sound the panel needs. Its clip is named "slider", the name SliderSounds counts.
        sounds->sounds = {{OptionsPanel::SliderMoveSound,
                           {std::make_shared<const fw::AudioClip>("slider", "ui/slider.wav")}}};
        fw::World::CloseBuildScope();
        music = fw::GameObject::Create("Music")->AddComponent<BackgroundMusic>();
        game = fw::GameObject::Create("Game")->AddComponent<test::FakeGameSession>();

        fw::GameObject* canvas = fw::GameObject::Create("Canvas");
        canvas->AddComponent<fw::UiRect>();
        canvas->AddComponent<fw::Canvas>();
        scaler = canvas->AddComponent<CanvasScaleManager>();
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 1.0f;
    }
    // This body runs before the members are destroyed, so the static services are reset while the
    // driver and the temporary folder still exist.
    ~OptionsPanelSceneTest() override {
        TableZoomLock::ResetForTests();
        fw::Scenes::ResetForTests();
        fw::Sprite::ResetForTests();
        SoundManager::ResetForTests();
        fw::Application::ResetForTests();
        test::ResetStaticServices();
    }

    // The music and the scaler are attached before InitPreferences, which applies the stored
    // values to them. In the menu there is no game, and null is passed for it. A test that calls
    // this twice must destroy the first panel in between.
    OptionsPanel& Start(Place place) {
        panel = &OptionsPanelTemplate::Build(scaler->Owner(), place);
        panel->backgroundMusic = fw::Ref<BackgroundMusic>(music);
        panel->screenCanvasScaler = fw::Ref<CanvasScaleManager>(scaler);
        panel->InitPreferences(place == Place::Table ? game : nullptr);
        driver.Frame();
        return *panel;
    }
    // Toggles only a hidden panel, so calling it on an open one does not close it.
    void Open() {
        if (!panel->GetVisibility()) {
            panel->ToggleVisibility();
        }
        driver.Frame();
    }

    // The controls are indexed by the number of the enum value, so their order has to follow
    // GameSetting.
    fw::Slider& SliderOf(GameSetting setting) const {
        return *panel->settingControls[static_cast<std::size_t>(setting)].slider;
    }
    std::string LabelOf(GameSetting setting) const {
        return panel->settingControls[static_cast<std::size_t>(setting)].valueLabel->GetText();
    }
    static constexpr const char* SheetPath = "OptionsPanel/Window/Room/Sheet";
    static std::string Path(const std::string& button) { return std::string(SheetPath) + "/" + button; }
    fw::Button& ButtonAt(const std::string& path) const {
        return *driver.Find(Path(path))->Get<fw::Button>();
    }
    // Counts what reached the audio device, so a sound that the manager held back is not included.
    int SliderSounds() const {
        int count = 0;
        for (const std::string& name : device->SoundNames()) {
            count += name == "slider" ? 1 : 0;
        }
        return count;
    }
    // A tap on a slider's track, from 0 (left end) to 1 (right end).
    void TapSlider(const fw::Slider& slider, float along) {
        const auto rect = driver.ScreenRect(slider.Owner());
        ASSERT_TRUE(rect);
        // Stays one pixel inside either end of the track: with a width of 200, 0 lands at 1 and 1
        // lands at 199 from the left edge.
        driver.Tap(fw::Vec2{rect->x + 1 + along * (rect->width - 2), rect->y + rect->height / 2},
                   test::SceneDriver::Pointer::Finger());
    }

    test::SceneDriver driver;
    test::TempFolder temporary{"options-panel"};
    // Must be declared after the temporary folder it is built from. The space and the quote are
    // there for the test of the file address, where both have to be encoded.
    const std::filesystem::path dataFolder = temporary.Path() / "Kestal's data";
    // Borrowed pointers: the components belong to their game objects, so after a load of another
    // scene the tests no longer use them.
    fw::NullAudioDevice* device = nullptr;
    SoundManager* sounds = nullptr;
    BackgroundMusic* music = nullptr;
    test::FakeGameSession* game = nullptr;
    CanvasScaleManager* scaler = nullptr;
    OptionsPanel* panel = nullptr;
    std::vector<std::string> openedUrls;
};

TEST_F(OptionsPanelSceneTest, InitPreferencesPutsTheStoredValuesIntoEffect) {
    fw::StoredSettings::SetFloat("MusicVolume", 5);
    fw::StoredSettings::SetFloat("SoundVolume", 0);
    fw::StoredSettings::SetFloat("NotificationTime", 0);
    fw::StoredSettings::SetFloat("AutosaveInterval", 11);
    fw::StoredSettings::SetFloat("GridSnapSize", 2.5f);
    fw::StoredSettings::SetFloat("HighContrast", 1);
    Start(Place::Table);

    // A stored 5 gives (5 / 20) squared, 0.0625.
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.0625f);
    EXPECT_FALSE(music->GetMute());
    EXPECT_EQ(fw::Audio::EffectsMixer().GetFloat("masterVol"), -40.0f);
    EXPECT_FALSE(sounds->IsOn());
    // PlaySfx answers -1 when it plays nothing.
    EXPECT_EQ(SoundManager::PlaySfx(OptionsPanel::SliderMoveSound), -1) << "sound is off";
    EXPECT_EQ(game->detailsWaitTime, 10.0f);
    // The game gets the raw step 11, which the label shows as Off; no separate flag for "off" is
    // passed.
    EXPECT_EQ(game->autosaveInterval, 11.0f);
    // The fraction is passed on as it is. Only the label rounds it, to step 2, "Grid".
    EXPECT_EQ(game->gridSnapSize, 2.5f);
    EXPECT_EQ(game->scaleFactor, 2.5f) << "16:9 starts at step 5";
    EXPECT_EQ(game->highContrast, true);
    EXPECT_EQ(game->accessibleCards, false);
    EXPECT_EQ(LabelOf(GameSetting::AutosaveInterval), "Off");
    EXPECT_EQ(LabelOf(GameSetting::GridSnapSize), "Grid");
    EXPECT_EQ(LabelOf(GameSetting::ScreenCanvasSize), "250%");
    EXPECT_EQ(SliderOf(GameSetting::ScreenCanvasSize).Value(), 5.0f);
    EXPECT_FALSE(panel->GetVisibility());
    EXPECT_FALSE(fw::StoredSettings::Has("ScreenCanvasSize")) << "a default is not written back";
    // Placing the sliders at their stored values is not a move by the player and makes no sound.
    EXPECT_EQ(SliderSounds(), 0);
}

TEST_F(OptionsPanelSceneTest, WhileClosedOnlyTheTableRulesAreStored) {
    Start(Place::Table);
    const std::pair<GameSetting, float> changes[] = {
        {GameSetting::MusicVolume, 3},      {GameSetting::SoundVolume, 4},
        {GameSetting::NotificationTime, 2}, {GameSetting::ScreenCanvasSize, 2},
        {GameSetting::AutosaveInterval, 8}, {GameSetting::GridSnapSize, 3},
        {GameSetting::AllowExploits, 1},    {GameSetting::HighContrast, 1},
        {GameSetting::AccessibleCards, 1},
    };
    for (const auto& [setting, value] : changes) {
        // Called directly, as a slider would call it. With the panel closed, six of the nine
        // settings change their label and nothing in the store.
        panel->Handle(setting, value);
        const bool tableRule = setting == GameSetting::AllowExploits ||
                               setting == GameSetting::HighContrast ||
                               setting == GameSetting::AccessibleCards;
        EXPECT_EQ(fw::StoredSettings::Has(GameSettings::Of(setting).key), tableRule)
            << GameSettings::Of(setting).key;
    }
    // Still the default's 0.25; had the 3 been applied, the volume would be (3 / 20) squared,
    // 0.0225.
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.25f) << "music unchanged";
    EXPECT_EQ(LabelOf(GameSetting::MusicVolume), "30%") << "the label follows";
    // The three table rules take effect in the game at once, open or closed.
    EXPECT_EQ(game->accessibleCards, true);
    EXPECT_EQ(SliderSounds(), 0);

    Open();
    // With the panel open the same kind of change is stored, applied and heard.
    SliderOf(GameSetting::MusicVolume).SetValue(7);
    driver.Frame();
    SliderOf(GameSetting::NotificationTime).SetValue(4);
    driver.Frame();
    EXPECT_EQ(fw::StoredSettings::GetFloat("MusicVolume"), 7.0f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.1225f);
    // Ten seconds plus two for each step: 10 + 2 * 4 = 18.
    EXPECT_EQ(game->detailsWaitTime, 18.0f);
    EXPECT_EQ(SliderSounds(), 2) << "one slider sound per move";
}

TEST_F(OptionsPanelSceneTest, SoundOffSilencesEffectsAndBackOnComesBack) {
    Start(Place::Menu);
    Open();
    TapSlider(SliderOf(GameSetting::SoundVolume), 0.0f);
    EXPECT_EQ(SliderOf(GameSetting::SoundVolume).Value(), 0.0f);
    EXPECT_EQ(fw::Audio::EffectsMixer().GetFloat("masterVol"), -40.0f);
    // The top of the slider is +10 dB and counts as full volume, so -40 dB lies 50 dB below it: a
    // gain of 10 to the power -2.5, about 0.003.
    EXPECT_FLOAT_EQ(fw::Audio::EffectsMixer().Gain(), std::pow(10.0f, -50.0f / 20.0f))
        << "gain relative to the top of the slider";
    EXPECT_FALSE(sounds->IsOn());
    EXPECT_EQ(SoundManager::PlaySfx(OptionsPanel::SliderMoveSound), -1);

    // One step up is enough to turn the effects on again, not just to raise the mixer.
    SliderOf(GameSetting::SoundVolume).SetValue(1);
    EXPECT_FLOAT_EQ(*fw::Audio::EffectsMixer().GetFloat("masterVol"), -30.5f);
    EXPECT_TRUE(sounds->IsOn());
    SliderOf(GameSetting::SoundVolume).SetValue(10);
    EXPECT_FLOAT_EQ(fw::Audio::EffectsMixer().Gain(), 1.0f) << "the top of the slider is full volume";

    TapSlider(SliderOf(GameSetting::MusicVolume), 0.0f);
    // Music at 0 is muted as well as set to volume 0, and any higher value has to lift the mute
    // again.
    EXPECT_TRUE(music->GetMute());
    SliderOf(GameSetting::MusicVolume).SetValue(5);
    EXPECT_FALSE(music->GetMute());
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.0625f);
}

TEST_F(OptionsPanelSceneTest, ValuesSurviveARestartWithTheSameDataFolder) {
    Start(Place::Table);
    Open();
    for (const GameSettings::Definition& definition : GameSettings::All()) {
        // One above the minimum, so a slider that merely fell back to its lower end would be
        // noticed.
        SliderOf(definition.setting).SetValue(definition.min + 1);
    }
    // Writes the values out before the reset forgets the ones in memory.
    fw::StoredSettings::Save();
    fw::StoredSettings::ResetForTests();
    // Destroyed at once, so the second Start does not build its panel beside the first under the
    // same path.
    panel->Owner().DestroyNow();
    // Values set at the table are read back in the menu: both places share one store and have the
    // same nine sliders.
    Start(Place::Menu);
    for (const GameSettings::Definition& definition : GameSettings::All()) {
        EXPECT_EQ(SliderOf(definition.setting).Value(), definition.min + 1) << definition.key;
    }
}

TEST_F(OptionsPanelSceneTest, OpeningInGameLocksPauseAndZoomAndClosingRestoresBoth) {
    Start(Place::Table);
    Open();
    EXPECT_TRUE(game->pauseLocked);
    // The lock is asked by the panel's own name, so a hold by someone else would not pass for it.
    EXPECT_TRUE(TableZoomLock::IsHeldBy(OptionsPanel::ZoomLockHolder));
    driver.Tap("OptionsPanel/Window/Room/Sheet/Close", test::SceneDriver::Pointer::Finger());
    EXPECT_FALSE(panel->GetVisibility());
    EXPECT_FALSE(game->pauseLocked);
    // Nobody holds the lock any more, so the panel has released its own hold and left no second
    // one.
    EXPECT_FALSE(TableZoomLock::IsHeld());
}

TEST_F(OptionsPanelSceneTest, GoingToTheBackgroundShowsThePanelAndNeverHidesIt) {
    Start(Place::Table);
    driver.SendToBackground();
    EXPECT_TRUE(panel->GetVisibility());
    EXPECT_TRUE(game->pauseLocked);
    driver.BringToForeground();
    // Going away a second time must not work as a toggle, which would close the panel and let the
    // game run on.
    driver.SendToBackground();
    EXPECT_TRUE(panel->GetVisibility()) << "an open panel stays open";
    EXPECT_TRUE(game->pauseLocked);
}

TEST_F(OptionsPanelSceneTest, InTheMenuThePanelHoldsNothingAndShowsNoPauseActions) {
    Start(Place::Menu);
    driver.SendToBackground();
    // Without a game there is nothing to pause, so going to the background leaves the menu's panel
    // closed.
    EXPECT_FALSE(panel->GetVisibility());
    Open();
    EXPECT_FALSE(TableZoomLock::IsHeld());
    // The row is not built in the menu at all. Find also returns inactive objects, so a hidden row
    // would not be null.
    EXPECT_EQ(driver.Find(Path("PauseActions")), nullptr);
    EXPECT_TRUE(driver.Find(Path("BrowseSaves"))->IsActiveInHierarchy());
}

TEST_F(OptionsPanelSceneTest, RestartAsksFirstAndAHurriedSecondPressDoesNothing) {
    Start(Place::Table);
    Open();
    const auto finger = test::SceneDriver::Pointer::Finger();
    const std::string restart = Path("PauseActions/Restart");
    // Looks the text up at each call, so it gives the label as it stands after the latest tap.
    const auto label = [this, &restart] {
        return driver.Find(restart + "/Label")->Get<fw::Text>()->GetText();
    };
    EXPECT_EQ(label(), "Restart");
    driver.Tap(restart, finger);
    EXPECT_EQ(label(), "Really Restart?");
    // These 60 frames fall within the two seconds in which the button is off; the next 60 take it
    // past them, and only then does a tap restart the game.
    driver.Frames(60);
    driver.Tap(restart, finger);
    EXPECT_EQ(game->restarts, 0) << "within 2 s the button is off";
    EXPECT_TRUE(panel->GetVisibility());
    driver.Frames(60);
    driver.Tap(restart, finger);
    EXPECT_EQ(game->restarts, 1);
    EXPECT_FALSE(panel->GetVisibility());
    Open();
    EXPECT_EQ(label(), "Restart") << "each opening asks again";
    // Opening the panel clears the first click, so a question left unanswered earlier cannot turn
    // the next tap into a restart.
    EXPECT_FALSE(panel->restartButton->clickedOnce);
}

TEST_F(OptionsPanelSceneTest, RestartCalledBeforeAnyOpeningStillAsks) {
    Start(Place::Table);
    // No opening has prepared the button yet, and the first call must still count as the question,
    // not the answer.
    panel->RestartGame();
    EXPECT_EQ(game->restarts, 0);
}

// A regular file where the data folder's parent should be: no one, root
// included, can write under it.
TEST_F(OptionsPanelSceneTest, ASaveThatFailsShowsTheSaveErrorAndGivesTheButtonBack) {
    ASSERT_TRUE(fw::WriteFileAtomically(temporary.Path() / "blocked", "not a folder"));
    // The data folder would have to lie inside a plain file, so it cannot be created and the save
    // fails.
    fw::PersistentData::SetFolder(temporary.Path() / "blocked" / "data");
    Start(Place::Table);
    Open();
    fw::Button& save = ButtonAt("PauseActions/Save");
    driver.Tap(&save.Owner(), test::SceneDriver::Pointer::Finger());
    // Checked straight after the tap: the game is paused and the button is off before the save has
    // run, so a second tap cannot start another.
    EXPECT_TRUE(game->paused);
    EXPECT_FALSE(save.IsInteractable());
    EXPECT_FALSE(panel->GetVisibility()) << "the window closes as the save starts";
    // Lets the save run and fail. After that the error is up and the button can be used for a new
    // attempt.
    driver.Frames(10);
    EXPECT_EQ(game->saves, 1);
    EXPECT_TRUE(game->saveErrorShown);
    EXPECT_TRUE(save.IsInteractable());

    // Continue only takes the error away; Reload, below, takes it away and also asks the game to
    // reload.
    panel->SaveErrorContinue();
    EXPECT_FALSE(game->saveErrorShown);
    // Shown again by hand, because Continue has just hidden it.
    game->ShowSaveError(true);
    panel->SaveErrorReload();
    EXPECT_FALSE(game->saveErrorShown);
    EXPECT_EQ(game->reloads, 1);
}

TEST_F(OptionsPanelSceneTest, LeavingAfterAFailedSaveStaysInTheGame) {
    ASSERT_TRUE(fw::WriteFileAtomically(temporary.Path() / "blocked", "not a folder"));
    fw::PersistentData::SetFolder(temporary.Path() / "blocked" / "data");
    Start(Place::Table);
    Open();
    fw::Button& leave = ButtonAt("PauseActions/Leave");
    driver.Tap(&leave.Owner(), test::SceneDriver::Pointer::Finger());
    EXPECT_FALSE(leave.IsInteractable());
    // Unlike Save, Leave keeps the window up until it knows the result, because it goes on to the
    // menu only if the save succeeded.
    EXPECT_TRUE(panel->GetVisibility()) << "open until the save answers";
    driver.Frames(10);
    EXPECT_TRUE(game->saveErrorShown);
    EXPECT_FALSE(panel->GetVisibility());
    EXPECT_TRUE(leave.IsInteractable());
    // Going to the menu now would lose the run, as nothing was written.
    EXPECT_NE(fw::Scenes::ActiveNumber(), static_cast<int>(fw::SceneNumber::MenuScene));
}

TEST_F(OptionsPanelSceneTest, LeavingAfterASaveLoadsTheMenuWithTheSaveOnDisk) {
    Start(Place::Table);
    Open();
    driver.Tap(Path("PauseActions/Leave"), test::SceneDriver::Pointer::Finger());
    driver.Frames(10);
    EXPECT_EQ(fw::Scenes::ActiveNumber(), static_cast<int>(fw::SceneNumber::MenuScene));
    // The file is there by the time the menu is active, so the save was finished before the scene
    // changed.
    EXPECT_TRUE(fw::FileExists(GameSaveManager::GetGameSaveLocation(0)));
    // The panel was never closed by hand here; its end with the old scene has to release the zoom.
    EXPECT_FALSE(TableZoomLock::IsHeld()) << "gone with its scene, the panel lets the zoom go";
}

TEST_F(OptionsPanelSceneTest, AbandoningLoadsTheMenuWithoutSaving) {
    Start(Place::Table);
    Open();
    driver.Tap(Path("PauseActions/Abandon"), test::SceneDriver::Pointer::Finger());
    // One frame is enough, since there is no save to wait for.
    driver.Frame();
    EXPECT_EQ(fw::Scenes::ActiveNumber(), static_cast<int>(fw::SceneNumber::MenuScene));
    EXPECT_FALSE(fw::FileExists(GameSaveManager::GetGameSaveLocation(0)));
}

TEST_F(OptionsPanelSceneTest, TheSavesFolderOpensThroughAnEncodedFileAddress) {
    Start(Place::Menu);
    Open();
    driver.Tap(Path("BrowseSaves"), test::SceneDriver::Pointer::Finger());
    const std::filesystem::path save = GameSaveManager::GetGameSaveLocation(0);
    ASSERT_EQ(openedUrls.size(), 1u);
    // An address of a file that does not exist would open nothing, so the folder is used until
    // there is a save.
    EXPECT_EQ(openedUrls[0], fw::Application::FileUrl(save.parent_path())) << "no save yet: its folder";
    EXPECT_EQ(openedUrls[0].find('\''), std::string::npos);
    EXPECT_EQ(openedUrls[0].find(' '), std::string::npos);
    // A search that may only match at position 0, so it tests how the address begins.
    EXPECT_EQ(openedUrls[0].rfind("file://", 0), 0u);

    ASSERT_TRUE(fw::WriteFileAtomically(save, "{}"));
    // The same action now finds a file and points at the save itself.
    panel->BrowseFiles();
    ASSERT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(openedUrls[1], fw::Application::FileUrl(save));
}

TEST_F(OptionsPanelSceneTest, AResolutionIsAppliedOnceThePointerIsUp) {
    // The modes are set before the panel is built. The slider's values are indexes into this list,
    // so 2 is 800 by 600.
    fw::Display::SetModes({{1920, 1080}, {1280, 720}, {800, 600}});
    Start(Place::Table);
    Open();
    panel->SwitchSettingsDisplay(true);
    driver.Frame();
    driver.SavePicture("options-panel-system-en");
    ASSERT_TRUE(panel->resolutionRow->IsActiveInHierarchy());
    // The system page takes the place of the game settings rather than appearing beside them.
    EXPECT_FALSE(driver.Find(Path("GameSettings"))->IsActiveInHierarchy());
    test::CapturedLog log;
    const fw::Slider& slider = *panel->resolutionControl.slider;
    const auto rect = driver.ScreenRect(slider.Owner());
    ASSERT_TRUE(rect);
    const auto finger = test::SceneDriver::Pointer::Finger();
    // Pressing near the left end and dragging to the right passes over other modes; none of them
    // may be requested on the way.
    driver.Press(fw::Vec2{rect->x + 2, rect->y + rect->height / 2}, finger);
    driver.MoveTo(fw::Vec2{rect->x + rect->width - 2, rect->y + rect->height / 2}, finger, 4);
    EXPECT_EQ(panel->deferredResolutionChangeToIndex, 2);
    int width = 0, height = 0;
    bool fullscreen = false;
    // Taking a request also removes it, so each true below stands for a new one. While the pointer
    // is down the choice is only remembered in deferredResolutionChangeToIndex.
    EXPECT_FALSE(fw::Display::TakeResolutionRequest(width, height, fullscreen)) << "held: nothing yet";
    driver.Release(finger);
    driver.Frame();
    ASSERT_TRUE(fw::Display::TakeResolutionRequest(width, height, fullscreen));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(log.HasInfo("Res to 800\n x \n600"));
    EXPECT_EQ(fw::StoredSettings::GetInt(OptionsPanel::ResolutionKey), 2);
    EXPECT_EQ(panel->resolutionControl.valueLabel->GetText(), "800 × 600");

    // Three modes allow 0 to 2. An index of 7 is dropped without a request, and -1 again means
    // that nothing is waiting.
    panel->SetResolutionDeferred(7);
    driver.Frame();
    EXPECT_FALSE(fw::Display::TakeResolutionRequest(width, height, fullscreen)) << "no such mode";
    EXPECT_EQ(panel->deferredResolutionChangeToIndex, -1);

    // The slider says "windowed" while the request says "fullscreen", so 0 gives true and 1 gives
    // false. These requests come at once, without waiting for a frame.
    panel->windowedControl.slider->SetValue(0);
    ASSERT_TRUE(fw::Display::TakeResolutionRequest(width, height, fullscreen));
    EXPECT_TRUE(fullscreen);
    panel->windowedControl.slider->SetValue(1);
    ASSERT_TRUE(fw::Display::TakeResolutionRequest(width, height, fullscreen));
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(fw::StoredSettings::GetFloat(OptionsPanel::WindowedKey), 1.0f);
    panel->graphicsLevelControl.slider->SetValue(0);
    EXPECT_EQ(fw::Display::QualityLevel(), 0);
    EXPECT_EQ(panel->graphicsLevelControl.valueLabel->GetText(), "Low");
}

TEST_F(OptionsPanelSceneTest, WithoutDisplayModesThereIsNoResolutionChoice) {
    Start(Place::Table);
    Open();
    panel->SwitchSettingsDisplay(true);
    // Only the row for the resolution goes; the choice between window and full screen does not
    // depend on the list of modes.
    EXPECT_FALSE(panel->resolutionRow->IsActiveInHierarchy());
    EXPECT_TRUE(driver.Find(Path("SystemSettings/Windowed"))->IsActiveInHierarchy());
    // With an empty list even index 0 is out of range and must be dropped.
    panel->SetResolutionDeferred(0);
    driver.Frame();
    int width = 0, height = 0;
    bool fullscreen = false;
    EXPECT_FALSE(fw::Display::TakeResolutionRequest(width, height, fullscreen));
}

TEST_F(OptionsPanelSceneTest, TheConsoleCombinationIsTheOneConstant) {
    Start(Place::Table);
    EXPECT_FALSE(panel->IsSecretCode()) << "the defaults";
    Open();
    SliderOf(GameSetting::MusicVolume).SetValue(DebugAccess::Code.music);
    SliderOf(GameSetting::SoundVolume).SetValue(DebugAccess::Code.sound);
    SliderOf(GameSetting::NotificationTime).SetValue(DebugAccess::Code.notificationTime);
    // The sliders now hold the combination, but the panel says so only in a build that has the
    // console.
    EXPECT_EQ(panel->IsSecretCode(), DebugAccess::Built());
    // One value off is enough to break the match.
    SliderOf(GameSetting::MusicVolume).SetValue(0);
    EXPECT_FALSE(panel->IsSecretCode());
}

TEST_F(OptionsPanelSceneTest, TheHelpButtonOpensTheGuideOnlyWhereThereIsOne) {
    auto* help = fw::GameObject::Create("Help")->AddComponent<OverlayHelp>();
    fw::GameObject* guideWindow = fw::GameObject::Create("HelpWindow", &help->Owner());
    // Hidden to begin with, so that a visible guide after the tap is the button's doing.
    guideWindow->SetActive(false);
    help->windowGO = fw::Ref<fw::GameObject>(guideWindow);
    Start(Place::Menu);
    // Attached only after Start, which works because the panel is opened and the button pressed
    // later.
    panel->HelpGuide = fw::Ref<OverlayHelp>(help);
    Open();
    driver.Tap(Path("Help"), test::SceneDriver::Pointer::Finger());
    EXPECT_TRUE(help->GetVisibility());
    help->ToggleVisibility();

    LanguageTable::LoadCulture("de");
    // A change of culture does not reach the panel by itself: this call updates the labels and
    // decides whether the help button is shown.
    panel->RefreshOptionsText();
    EXPECT_FALSE(panel->HelpButton->IsActiveSelf());
    // Even called directly, the help stays closed in a culture that has no guide.
    panel->ShowHelp();
    EXPECT_FALSE(help->GetVisibility());
    LanguageTable::LoadCulture("zh-hans");
    panel->RefreshOptionsText();
    EXPECT_TRUE(panel->HelpButton->IsActiveSelf());
    EXPECT_EQ(LabelOf(GameSetting::AutosaveInterval), "5 分钟");
}

TEST_F(OptionsPanelSceneTest, TheTableCanAskForTheInterfaceSizeAgain) {
    fw::StoredSettings::SetFloat("ScreenCanvasSize", 1);
    Start(Place::Table);
    // Both receivers are moved away from the expected 0.75, the game to no value and the scaler to
    // 1, so the checks below prove that the size was sent to them again.
    game->scaleFactor.reset();
    scaler->SetTargetScaleFactor(1.0f, false);
    panel->UpdateCanvasScaleSize();
    EXPECT_EQ(game->scaleFactor, 0.75f) << "the smallest step";
    EXPECT_FLOAT_EQ(scaler->scaleFactorFactor, 0.75f);
}

class OptionsPanelSquareSceneTest : public OptionsPanelSceneTest {
protected:
    OptionsPanelSquareSceneTest() : OptionsPanelSceneTest(Square4x3) {}
};

// At the largest size a 4:3 screen is filled edge to edge, so a cut-out on
// either side pushes the sheet in.
TEST_F(OptionsPanelSquareSceneTest, TheSheetKeepsClearOfACutout) {
    constexpr int cutout = 80;
    fw::Display::SetOrientation(fw::ScreenOrientation::LandscapeLeft);
    // The safe area starts 80 pixels in and is 880 wide, which leaves the left edge of the 960 to
    // the cut-out.
    fw::Display::SetSafeArea({cutout, 0, Square4x3.width - cutout, Square4x3.height});
    Start(Place::Table);
    Open();
    driver.Frames(2);
    const auto sheet = driver.ScreenRect(*driver.Find(SheetPath));
    ASSERT_TRUE(sheet);
    // The sheet has to start at 56 pixels or further in, 0.7 of the 80, and moving it must not
    // push its right edge off the screen.
    EXPECT_GE(sheet->x, 0.7f * cutout);
    EXPECT_LE(sheet->x + sheet->width, float(Square4x3.width));
    driver.SavePicture("options-panel-cutout-left");
}

// Pictures of the open panel at the table, at three screen shapes, the
// smallest and largest interface sizes, in a Latin, a Cyrillic and a CJK
// culture; every button and slider at least a thumb's size.
class OptionsPanelPictureSceneTest : public OptionsPanelSceneTest,
                                     public ::testing::WithParamInterface<Screen> {
protected:
    // The parameter can be read this early because GoogleTest sets it before it constructs the
    // fixture.
    OptionsPanelPictureSceneTest() : OptionsPanelSceneTest(GetParam()) {}
};

TEST_P(OptionsPanelPictureSceneTest, ThePanelAtEachSizeAndCulture) {
    const Screen screen = GetParam();
    Start(Place::Table);
    Open();
    // Step 1 is 75% and step 5 is 250%, so with three cultures each screen goes through six
    // layouts.
    for (const int step : {1, 5}) {
        SliderOf(GameSetting::ScreenCanvasSize).SetValue(float(step));
        for (const char* culture : {"en", "ru", "zh-hans"}) {
            LanguageTable::LoadCulture(culture);
            // The texts and their lengths change with the culture, so the labels are renewed and
            // given frames to settle before anything is measured.
            panel->RefreshOptionsText();
            driver.Frames(12);
            driver.SavePicture(std::string("options-panel-") + culture + "-size" + std::to_string(step));
            for (const char* button :
                 {"Close", "Help", "BrowseSaves", "PauseActions/Save", "PauseActions/Abandon"}) {
                const auto rect = driver.ScreenRect(*driver.Find(Path(button)));
                ASSERT_TRUE(rect);
                // The least height comes to 48 * 96 / 160 = 28.8 pixels. It matters most at step
                // 1, where the panel is drawn smallest; the checks on the edges matter most at
                // step 5.
                EXPECT_GE(rect->height, 48.0f * 96.0f / 160.0f) << button;
                EXPECT_GE(rect->x, 0.0f) << button;
                EXPECT_LE(rect->x + rect->width, float(screen.width)) << button;
                EXPECT_GE(rect->y, 0.0f) << button;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionsPanelPictureSceneTest,
                         ::testing::Values(test::SceneDriver::Wide16x9, Square4x3, Ultrawide21x9),
                         [](const auto& testInfo) {
                             // Names each run after its screen, such as 960x720. GoogleTest allows
                             // only letters, digits and underscores here, so a colon or a space
                             // would not do.
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

} // namespace
} // namespace kestal
