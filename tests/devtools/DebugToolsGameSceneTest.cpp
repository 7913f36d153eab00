/*
 * Works the developer console inside the running game scene: the scene driver sends keys and taps,
 * and the tests read the outcome from the console, the table manager, the heart and the save
 * files. The first fixture registers the scene together with the console and offers the typing
 * helpers. The fixture derived from it starts the scene and fetches the console, so its helpers
 * may be used only after that SetUp. Without the tools in the build, the derived fixtures skip
 * their tests and only the hosting test still checks something. The last fixture repeats the setup
 * for each phone look and saves pictures.
 */
#include "content/language/LanguageManager.h"
#include "content/services/Registry.h"
#include "devtools/console/DebugTools.h"
#include "devtools/console/DebugToolsHost.h"
#include "devtools/console/SituationEditor.h"
#include "devtools/views/ChoreographerDebugView.h"
#include "engine/Heart.h"
#include "engine/IDice.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "framework/App.h"
#include "framework/Component.h"
#include "framework/GameObject.h"
#include "framework/InputEvent.h"
#include "framework/ui/Button.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "game/GameSceneTemplate.h"
#include "game/IDoomMusic.h"
#include "game/IOptionsPanel.h"
#include "game/TabletopManager.h"
#include "saves/GameSaveManager.h"
#include "seams/IDebugInput.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PhoneLooks.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>

namespace kestal::test {
namespace {

using Pointer = SceneDriver::Pointer;

// The console as the game itself hosts it: the game scene with the game's
// own situations and the developer tools' addition, on the small content of
// the game scene's tests.
class DebugToolsGameSceneTest : public GameSceneTest {
protected:
    DebugToolsGameSceneTest() {
        // Done in the constructor because the scene has to be registered before Start() loads it,
        // and the derived fixture already calls Start() in SetUp.
        GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(),
                                         DebugToolsHost::SceneAdditions());
    }

    // Control goes down first and comes up last, so the backquote is pressed while Control is
    // held. The same keys open and close the console, so the outcome depends on its state before
    // the call.
    void PressToggle() {
        driver.PressKey("Left Ctrl");
        driver.PressKey("`");
        driver.ReleaseKey("`");
        driver.ReleaseKey("Left Ctrl");
    }
    // Expects a closed console: on an open one the toggle would close it and the assertion would
    // fail. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
    void OpenConsole() {
        PressToggle();
        ASSERT_TRUE(console->IsActive());
    }
    // Typed as a keyboard types: each character's key goes down with its
    // text, so the game's hotkeys see the keys too.
    void Type(const std::string& field, const std::string& text) {
        driver.Tap("DebugTools/Panel/" + field);
        for (const char character : text) {
            // Letter keys go by their capital, so 'm' presses "M" and then types "m", while a
            // digit such as '3' stays "3". The cast to unsigned char is needed because toupper is
            // undefined for negative character values.
            const std::string key =
                character == ' '
                    ? std::string("Space")
                    : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
            fw::App::PushEvent(fw::InputEvent::Key(fw::InputEventType::KeyDown, key));
            fw::InputEvent typed = fw::InputEvent::Of(fw::InputEventType::TextInput);
            typed.text = std::string(1, character);
            fw::App::PushEvent(typed);
            driver.ReleaseKey(key);
        }
    }
    // Typed and finished with the keyboard's Return, which also folds the
    // suggestions away from over the buttons.
    void Enter(const std::string& field, const std::string& text) {
        Type(field, text);
        driver.PressKey("Return");
        driver.ReleaseKey("Return");
    }
    void TapButton(const std::string& name) { driver.Tap("DebugTools/Panel/" + name); }
    // A slot's load and delete buttons can be pressed only while its file exists, so this also
    // tells whether the console has noticed a save. The index must lie within the list, as
    // operator[] does not check it.
    bool SlotOn(const std::vector<fw::Ref<fw::Button>>& buttons, int index) const {
        return buttons[static_cast<std::size_t>(index)]->Interactable();
    }
    // Counts by verb, not by recipe: a situation begun from the recipe hoard_long is counted under
    // "hoard".
    int SituationsOf(const std::string& verbId) const {
        int count = 0;
        for (const auto& situation : Manager().Services().situations->GetRegisteredSituations())
            count += situation->GetTokenId() == verbId ? 1 : 0;
        return count;
    }

    // Borrowed from the scene. It is still null in the hosting test, which uses only the driver,
    // the manager and the registry.
    DebugTools* console = nullptr;
};

TEST_F(DebugToolsGameSceneTest, TheTableHostsTheConsoleExactlyInABuildWithTheTools) {
    Start();
    // Each line compares presence with Built(), so the test holds in both kinds of build: all four
    // are there with the tools, and all four are absent without them.
    EXPECT_EQ(driver.Find(DebugToolsHost::ObjectName) != nullptr, DebugTools::Built());
    EXPECT_EQ(driver.Find("DebugTools") != nullptr, DebugTools::Built());
    EXPECT_EQ(Manager().debugTools.Get() != nullptr, DebugTools::Built());
    EXPECT_EQ(Registry().TryRetrieve<IDebugInput>() != nullptr, DebugTools::Built());
}

// The scene started with its console, in a build with the tools.
class ConsoleInGameSceneTest : public DebugToolsGameSceneTest {
protected:
    // The skip and the failed assertions return from here, and gtest then leaves out the test
    // body. That is why the tests can use the console without checking it for null.
    void SetUp() override {
        if (!DebugTools::Built())
            GTEST_SKIP() << "a build without the developer tools hosts no console";
        Start();
        fw::GameObject* host = driver.Find(DebugToolsHost::ObjectName);
        ASSERT_NE(host, nullptr);
        console = host->Get<DebugToolsHost>()->Console();
        ASSERT_NE(console, nullptr);
    }
    // Looks the host up anew at each call and dereferences it unchecked, which relies on SetUp
    // having found it.
    DebugToolsHost& Host() const { return *driver.Find(DebugToolsHost::ObjectName)->Get<DebugToolsHost>(); }
};

TEST_F(ConsoleInGameSceneTest, ItsKeyOpensItOverTheTableWithThePlacementOverlay) {
    EXPECT_FALSE(console->IsActive());
    // Its visibility is read from the hierarchy and not from its own flag, so the overlay also
    // counts as hidden when a parent object is switched off.
    ChoreographerDebugView* overlay = Host().PlacementView();
    ASSERT_NE(overlay, nullptr) << "the table's choreographer is watched";
    EXPECT_FALSE(overlay->Owner().IsActiveInHierarchy()) << "a player never sees it";
    OpenConsole();
    EXPECT_TRUE(overlay->Owner().IsActiveInHierarchy());
    PressToggle();
    EXPECT_FALSE(console->IsActive());
    EXPECT_FALSE(overlay->Owner().IsActiveInHierarchy());
}

TEST_F(ConsoleInGameSceneTest, TypedIdsAddACardAndBeginASituation) {
    OpenConsole();
    Enter("Input", "coin");
    TapButton("btnPlusOne");
    // Gives the table some frames to create the card and lay it out, since the overlay has data
    // only after the choreographer has searched for a place.
    driver.Frames(10);
    EXPECT_EQ(Quantity("coin"), 1);
    EXPECT_TRUE(Host().PlacementView()->hasDebugData)
        << "the new card was laid out by the choreographer, and the overlay heard its search";
    // Removes "coin", so the field holds nothing but the next id whatever a tap does to text
    // already there.
    console->input->SetText("");
    Enter("Input", "hoard_long");
    TapButton("btnBeginSituation");
    driver.Frames(10);
    EXPECT_EQ(SituationsOf("hoard"), 1);
    EXPECT_NE(driver.Verb("hoard"), nullptr) << "the new situation's token lies on the table";
}

TEST_F(ConsoleInGameSceneTest, TypingIntoTheFieldLeavesTheGamesHotkeysAlone) {
    Heart& heart = *Manager().TheHeart();
    // Taken before any key is pressed, so the later check compares with the scene's own starting
    // state and assumes nothing about it.
    const bool paused = Manager().GetPausedState();
    OpenConsole();
    Type("Input", "m n ");
    EXPECT_EQ(console->input->GetText(), "m n ");
    EXPECT_EQ(heart.GetGameSpeed(), GameSpeed::Normal) << "M is a letter here";
    EXPECT_EQ(Manager().GetPausedState(), paused) << "and the space a space";
    // Left alone, the field still holds the speed keys back while open.
    console->input->DeactivateInputField();
    // With the editing ended and nothing selected, no field has the focus. If M is still held back
    // now, the open console does it and not the typing.
    fw::EventSystem::Select(nullptr);
    driver.PressKey("M");
    driver.ReleaseKey("M");
    EXPECT_EQ(heart.GetGameSpeed(), GameSpeed::Normal);
    PressToggle();
    driver.PressKey("M");
    driver.ReleaseKey("M");
    EXPECT_EQ(heart.GetGameSpeed(), GameSpeed::Fast) << "closed, the console lets the key through";
}

TEST_F(ConsoleInGameSceneTest, AQueuedRollIsTheRunsNextRoll) {
    OpenConsole();
    Enter("rollToQueue", "37");
    TapButton("btnQueueRoll");
    EXPECT_EQ(console->rollsQueued->GetText(), "37");
    // Asks the dice of the running table, which shows that the console's queue is wired to the run
    // and not just to its label. The roll takes 37 out of the queue, so the label is empty
    // afterwards.
    EXPECT_EQ(Manager().Services().dice->Rolld100(nullptr), 37);
    EXPECT_EQ(console->rollsQueued->GetText(), "");
}

TEST_F(ConsoleInGameSceneTest, ATappedCardFillsTheFieldOnlyWhileTheConsoleIsOpen) {
    // Laid to the left, clear of the panel at the right.
    Cards("ember").front()->RectTransform().SetAnchoredPosition({-600, 0});
    driver.Frame();
    // Checks the position first: under the panel the card would not get the tap, and the empty
    // field below would prove nothing.
    ASSERT_LT(driver.ScreenPoint(*driver.Card("ember"))->x, 400);
    driver.Tap("Card_ember", Pointer::Finger());
    EXPECT_EQ(console->input->GetText(), "");
    OpenConsole();
    // The first tap's details put away, and long enough after it for this
    // one not to make a double tap.
    Manager().CloseAllDetailsWindows();
    driver.Frames(60);
    driver.Tap("Card_ember", Pointer::Finger());
    EXPECT_EQ(console->input->GetText(), "ember");
    EXPECT_FALSE(console->autoCompletionBox->IsActiveSelf()) << "a tap is no typing";
}

// The settings panel as the table sees it, without its sliders.
class SettingsDouble : public fw::Component, public IOptionsPanel {
public:
    void ToggleVisibility() override { visible = !visible; }
    bool GetVisibility() const override { return visible; }
    void UpdateCanvasScaleSize() override {}
    // Starts hidden, so the first OpenDebug in the test meets closed settings.
    bool visible = false;
};

TEST_F(ConsoleInGameSceneTest, TheSettingsOpenItOnlyWhileShowingWithTheirCheckPassed) {
    auto& settings = *fw::GameObject::Create("Settings")->AddComponent<SettingsDouble>();
    Manager().optionsPanel = &settings;
    // The three OpenDebug calls go through hidden with the check passed, showing with the check
    // failed, and showing with the check passed. Only the last opens the console, and it hides the
    // settings as well.
    Manager().OpenDebug(true);
    EXPECT_FALSE(console->IsActive()) << "the settings are closed";
    settings.ToggleVisibility();
    Manager().OpenDebug(false);
    EXPECT_FALSE(console->IsActive());
    Manager().OpenDebug(true);
    EXPECT_TRUE(console->IsActive());
    EXPECT_FALSE(settings.GetVisibility()) << "the settings close as it opens";
    Manager().CloseDebug();
    EXPECT_FALSE(console->IsActive());
}

TEST_F(ConsoleInGameSceneTest, ADebugSlotKeepsTheBoardItWasSavedWith) {
    OpenConsole();
    // Counts from zero, as the console's button lists do, while button names and save slots are
    // one higher: index 1 is saveButton2 and slot 2. Slot 0 is the game's own save.
    const int slot = 1;
    ASSERT_FALSE(SlotOn(console->loadButtons, slot));
    TapButton("saveButton2");
    // The save is still under way when the tap returns, so the file may be looked for only after
    // this.
    FinishSaves();
    ASSERT_TRUE(std::filesystem::exists(GameSaveManager::GetGameSaveLocation(slot + 1)));
    EXPECT_TRUE(SlotOn(console->loadButtons, slot));
    EXPECT_TRUE(SlotOn(console->delButtons, slot));
    EXPECT_FALSE(std::filesystem::exists(GameSaveManager::GetGameSaveLocation(0)))
        << "the game's own is apart";

    // Changes the board after the save. Loading must then take the coin back from 1 to 0 and leave
    // the two ash that were there when the slot was written.
    Enter("Input", "coin");
    TapButton("btnPlusOne");
    ASSERT_EQ(Quantity("coin"), 1);
    TapButton("loadButton2");
    driver.Frames(10);
    EXPECT_EQ(Quantity("coin"), 0) << "the board of the slot";
    EXPECT_EQ(Quantity("ash"), 2);

    TapButton("delButton2");
    EXPECT_FALSE(std::filesystem::exists(GameSaveManager::GetGameSaveLocation(slot + 1)));
    EXPECT_FALSE(SlotOn(console->loadButtons, slot));
}

// The scene's music as the console sees it: it only counts skips.
class CountedMusic : public fw::Component, public IDoomMusic {
public:
    void PlayImpendingDoom() override {}
    void NoMoreImpendingDoom() override {}
    void PlayVoderuClip() override {}
    void PlayRandomClip() override {}
    void PlayNextClip() override { ++skips; }
    int skips = 0;
};

TEST_F(ConsoleInGameSceneTest, NextTrackSkipsTheTablesMusicAndOnlyLogsWithoutIt) {
    OpenConsole();
    // Captures from before the tap, so the warning falls inside it.
    CapturedLog log;
    TapButton("btnNextTrack");
    EXPECT_TRUE(log.HasWarning("No music plays on this table"));
    // Added only after the first tap, so one table shows both cases: a warning without music, then
    // exactly one skip with it.
    auto* music = fw::GameObject::Create("Music")->AddComponent<CountedMusic>();
    Manager().backgroundMusic = music;
    TapButton("btnNextTrack");
    EXPECT_EQ(music->skips, 1);
}

// The console open over the table, its suggestions dropped down, at both
// phone shapes and in three scripts around it.
class ConsoleInGamePictureSceneTest : public ConsoleInGameSceneTest,
                                      public ::testing::WithParamInterface<PhoneLook> {
protected:
    void SetUp() override {
        const auto& [screen, culture] = GetParam();
        // Screen and language are set before the base SetUp starts the scene, so the scene comes
        // up with both in place.
        driver.Resize(screen);
        LanguageManager::SetLanguage(culture);
        ConsoleInGameSceneTest::SetUp();
    }
};

TEST_P(ConsoleInGamePictureSceneTest, TheOpenConsoleOverTheTable) {
    const std::string& culture = std::get<1>(GetParam());
    driver.Frames(30);
    OpenConsole();
    // Uses Type and not Enter, because Return would fold away the suggestions that the first
    // picture is meant to show.
    Type("Input", "h");
    driver.Frame();
    ASSERT_TRUE(console->autoCompletionBox->IsActiveSelf());
    driver.SavePicture("console-in-game-" + culture);
    // With a situation's window open the editor hangs under the panel. The
    // verb lies under the panel too: the table would be panned to reach it.
    driver.PressKey("Return");
    for (const auto& situation : Manager().Services().situations->GetRegisteredSituations())
        situation->OpenWindow();
    // Leaves time for the windows to open and the editor to follow before the second picture is
    // taken.
    driver.Frames(40);
    ASSERT_TRUE(console->situationEditor->Owner().IsActiveInHierarchy());
    driver.SavePicture("console-editor-in-game-" + culture);
}

// Each look from PhoneLooks() runs as a test of its own, with PhoneLookName supplying the last
// part of its name.
INSTANTIATE_TEST_SUITE_P(PhonesAndCultures, ConsoleInGamePictureSceneTest, PhoneLooks(), PhoneLookName);

} // namespace
} // namespace kestal::test
