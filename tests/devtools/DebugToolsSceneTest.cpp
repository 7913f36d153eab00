/*
 * Tests the console and its situation editor on a headless table, with fakes where the game scene
 * would be. The console gets the table's services except for the tabletop, which is replaced by
 * one that records commands and saves a marker text through a real save manager. A small component
 * plays the game's part in key handling and notes which keys get past the console. The console
 * tests end early or skip where the build has no tools, while the editor tests call the editor
 * directly and need no open console.
 */
#include "devtools/console/DebugTools.h"
#include "devtools/console/DebugToolsTemplate.h"
#include "devtools/console/SituationEditor.h"
#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/PersistentData.h"
#include "framework/ui/Button.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Text.h"
#include "saves/GameSaveManager.h"
#include "saves/ICloudSaveStore.h"
#include "tests/devtools/FakeConsoleHost.h"
#include "tests/devtools/RunningSituation.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeadlessTable.h"
#include "tests/support/RulesTest.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <iostream>
#include <thread>

namespace kestal {
namespace {

using testing::ElementsAre;

// Stands for the game scene's key handling: the console sees each frame's
// keys first, and a game key counts only when the console lets it through.
class GameKeys : public fw::Component {
public:
    DebugTools* console = nullptr;
    std::vector<std::string> reachedTheGame;

    void OnUpdate() override {
        // True means the console used this frame's keys itself, so the game gets none of them.
        // This keeps an Escape that folds the suggestions from also reaching the game.
        if (console->HandleFrameKeys())
            return;
        // Keys pressed within one frame are recorded in this order, not in the order they were
        // pressed.
        for (const char* key : {"N", "M", "Escape", "Space"})
            if (fw::Input::KeyPressed(key) && console->AllowsGameKey(key))
                reachedTheGame.emplace_back(key);
    }
};

// Counts what reaches the cloud copy, which debug slots must never touch.
class CountingCloud : public ICloudSaveStore {
public:
    std::string ReadCloudSavedGame() override {
        ++reads;
        return "";
    }
    void WriteCloudSavedGame(std::string_view) override { ++writes; }
    int reads = 0;
    int writes = 0;
};

// The game's save as the table manager runs it, over a save manager with
// the counting cloud: the slot's file holds the marker of the game saved,
// and loading a slot reads the marker back.
class SlotSavingTabletop : public test::FakeTabletopManager {
public:
    using FakeTabletopManager::FakeTabletopManager;

    // A coroutine that carries the save forward frame by frame and reports through onComplete at
    // the end. Only the slot and the callback are used; the other arguments have no effect here.
    fw::Task SaveGameAsync(bool, int slot, bool, std::function<void(bool)> onComplete, bool) override {
        // Copied before the save begins, and the lambda keeps its own copy, so a test that changes
        // the marker afterwards does not alter what is written.
        const std::string saved = marker;
        GameSaveManager::SaveTask task = saves.SaveActiveGame(
            [saved] {
                return std::optional<SaveTree>(SaveTree{{"marker", saved}});
            },
            slot, false);
        std::optional<bool> result;
        // The result is tested before Next(), so a task that has delivered is not stepped again.
        // Until then each round gives up the frame, which leaves the writer time without blocking
        // the game loop. A task that ends without a result counts as failed, and false is
        // reported.
        while (!result && task.Next()) {
            result = task.Value();
            if (!result)
                co_await fw::NextFrame();
        }
        // The callback may be empty, and calling an empty std::function throws.
        if (onComplete)
            onComplete(result.value_or(false));
    }
    void LoadGame(int slot) override {
        const std::optional<JsonMap> save = saves.RetrieveHashedSaveFromFile(slot);
        // Points into save, so the text has to be copied to loaded before this method returns.
        // Without a save the pointer is null and loaded becomes empty, which also clears what an
        // earlier load left there.
        const std::string* saved = save ? save->Find("marker")->AsString() : nullptr;
        loaded = saved ? *saved : "";
    }

    // Has to stand before saves, which takes it in its own initialiser and would otherwise be
    // handed a pointer not yet constructed. Tests read the counts through this same object.
    std::shared_ptr<CountingCloud> cloud = std::make_shared<CountingCloud>();
    GameSaveManager saves{nullptr, nullptr, cloud};
    std::string marker;
    std::string loaded;
};

class DebugToolsSceneTest : public test::RulesTest {
protected:
    DebugToolsSceneTest() {
        // Comes first, so whatever asks for the folder from here on, the slot files among them,
        // lands in the test's temporary folder.
        fw::PersistentData::SetFolder(data.Path());
        // Two elements and one recipe begin with "ash", which gives the suggestion tests several
        // matches of different kinds to list and step through.
        content.AddElement("ash");
        content.AddElement("ashen");
        content.AddVerb("work");
        content.AddRecipe("ashfall", "work").Warmup = 60;
        // Its warmup of 3 is shorter than the editor's step of ten seconds, so a single step runs
        // past the end. The one ash it yields shows that the recipe was carried out.
        Recipe& brief = content.AddRecipe("brief", "work");
        brief.Warmup = 3;
        brief.Effects.Set("ash", "1");
        BuildContent();
        table = std::make_unique<test::HeadlessTable>(compendium, nullptr);
        table->Register();
        host = std::make_unique<test::FakeConsoleHost>(table->manager->Table());
        // Shares the table's situations, and below its situation maker too, so a situation begun
        // from the console turns up in table->situations, where the tests look for it.
        slots = std::make_shared<SlotSavingTabletop>(compendium, *table->situations);
        slots->makeSituation = table->factory->AsSituationMaker();
        // A copy, so only the console sees the replaced tabletop; table->services keeps its own.
        TableServices services = table->services;
        services.tabletop = slots.get();
        console = DebugToolsTemplate::Build();
        console->Initialise(services, *table->heart, *host);
        keys = fw::GameObject::Create("GameKeys")->AddComponent<GameKeys>();
        // Set before the first frame runs, because OnUpdate uses the pointer unchecked.
        keys->console = console;
        driver.Frame();
    }
    ~DebugToolsSceneTest() override {
        // The table is taken down while the temporary folder is still set. The folder setting is
        // static and would outlive the fixture, so it is reset for the tests that follow.
        table.reset();
        fw::PersistentData::ResetForTests();
    }

    void PressToggle(const char* key = "`") {
        driver.PressKey("Left Ctrl");
        driver.PressKey(key);
        driver.ReleaseKey(key);
        driver.ReleaseKey("Left Ctrl");
    }
    void Tap(const std::string& name) { driver.Tap(Find(name)); }
    // Reports a missing object by its name and still returns null. A fatal assertion is no choice
    // here, as gtest allows those only in functions that return void.
    fw::GameObject* Find(const std::string& name) const {
        fw::GameObject* found = driver.Find("DebugTools/Panel/" + name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void OpenConsole() {
        PressToggle();
        ASSERT_TRUE(console->IsActive());
    }
    // The id field given the focus, as a tap does, then typed into.
    void Type(const std::string& text) {
        Tap("Input");
        // Replaces the whole text and notifies, so the suggestions follow as they would for typed
        // letters.
        console->input->SetText(text);
        driver.Frame();
    }
    // Frames, a millisecond apart so the save's writer thread gets time,
    // until the condition holds; a failure after ten seconds.
    void FramesUntil(const std::function<bool()>& done) {
        // Uses the steady clock, so a change of the system time can neither cut the wait short nor
        // stretch it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the condition never held";
                return;
            }
            driver.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Asks the hierarchy, so it is also false while the console around the box is closed.
    bool SuggestionsShowing() const { return console->autoCompletionBox->IsActiveInHierarchy(); }
    bool SlotButtonOn(const std::vector<fw::Ref<fw::Button>>& buttons, int index) const {
        return buttons[static_cast<std::size_t>(index)]->Interactable();
    }

    // Declared first, so the driver is running before the constructor creates any object, and it
    // is destroyed after the other members.
    test::SceneDriver driver;
    test::CapturedLog log;
    test::TempFolder data{"console"};
    std::unique_ptr<test::HeadlessTable> table;
    std::unique_ptr<test::FakeConsoleHost> host;
    std::shared_ptr<SlotSavingTabletop> slots;
    DebugTools* console = nullptr;
    GameKeys* keys = nullptr;
};

TEST_F(DebugToolsSceneTest, LeftControlWithBackquoteOrQuoteOpensAndClosesIt) {
    EXPECT_FALSE(console->IsActive()) << "it starts closed";
    driver.PressKey("`");
    driver.ReleaseKey("`");
    EXPECT_FALSE(console->IsActive()) << "backquote alone is a key like any other";
    PressToggle("`");
    EXPECT_EQ(console->IsActive(), DebugTools::Built());
    if (!DebugTools::Built())
        return;
    // The other key closes what the backquote opened, so both work one and the same toggle.
    PressToggle("'");
    EXPECT_FALSE(console->IsActive());
}

TEST_F(DebugToolsSceneTest, TheSettingsOpenItOnlyWhileShowingWithTheirAccessCheckPassed) {
    int settingsClosed = 0;
    const auto closeSettings = [&] { ++settingsClosed; };
    // The first argument says whether the settings are showing, the second whether their access
    // check passed. With either one false nothing opens and the callback is not run, so the count
    // stays 0.
    EXPECT_FALSE(console->ToggleFromSettings(false, true, closeSettings));
    EXPECT_FALSE(console->ToggleFromSettings(true, false, closeSettings));
    EXPECT_FALSE(console->IsActive());
    EXPECT_EQ(settingsClosed, 0);
    EXPECT_EQ(console->ToggleFromSettings(true, true, closeSettings), DebugTools::Built());
    EXPECT_EQ(console->IsActive(), DebugTools::Built());
    EXPECT_EQ(settingsClosed, DebugTools::Built() ? 1 : 0);
}

TEST_F(DebugToolsSceneTest, TheSpeedKeysAreIgnoredWhileItIsOpen) {
    if (!DebugTools::Built())
        GTEST_SKIP() << "the console never opens in this build";
    for (const char* key : {"N", "M", "Space"})
        driver.PressKey(key), driver.ReleaseKey(key);
    OpenConsole();
    for (const char* key : {"N", "M", "Space"})
        driver.PressKey(key), driver.ReleaseKey(key);
    // The first three come from the closed console and the last from the open one: N and M are
    // held back then, while Space still passes.
    EXPECT_THAT(keys->reachedTheGame, ElementsAre("N", "M", "Space", "Space"));
}

TEST_F(DebugToolsSceneTest, TypingSuggestsIdsAndTabUpAndEscapeWorkTheList) {
    if (!DebugTools::Built())
        GTEST_SKIP() << "the console never opens in this build";
    OpenConsole();
    Type("as");
    EXPECT_TRUE(SuggestionsShowing());
    // Elements and recipes share one list. "brief" and "work" are left out because neither
    // contains "as".
    EXPECT_THAT(console->Suggestions(), ElementsAre("ash", "ashen", "ashfall"));
    EXPECT_NE(driver.Find("Suggestion ashfall"), nullptr);

    // With rows 0 to 2, Tab takes row 0, Up goes from 0 to 2, and Down goes from 2 back to 0.
    driver.PressKey("Tab");
    EXPECT_EQ(console->input->GetText(), "ash");
    driver.PressKey("Up");
    EXPECT_EQ(console->input->GetText(), "ashfall") << "up from the first row wraps to the last";
    driver.PressKey("Down");
    EXPECT_EQ(console->input->GetText(), "ash") << "down past the last row wraps to the first";
    EXPECT_TRUE(SuggestionsShowing()) << "choosing a row keeps the box for more keys";

    driver.PressKey("Escape");
    EXPECT_FALSE(SuggestionsShowing());
    EXPECT_TRUE(keys->reachedTheGame.empty()) << "the console consumed Escape";
    // Without the release the key would still be held, and the second Escape would not count as a
    // new press.
    driver.ReleaseKey("Escape");
    driver.PressKey("Escape");
    EXPECT_THAT(keys->reachedTheGame, ElementsAre("Escape")) << "with no box Escape is the game's again";
}

TEST_F(DebugToolsSceneTest, TappingASuggestionPutsItInTheField) {
    if (!DebugTools::Built())
        GTEST_SKIP() << "the console never opens in this build";
    OpenConsole();
    // Narrows the list to ashfall alone; the row is then tapped by its object's name, which holds
    // the id.
    Type("ashf");
    driver.Tap("Suggestion ashfall");
    EXPECT_EQ(console->input->GetText(), "ashfall");
    EXPECT_FALSE(SuggestionsShowing());
    Type("zzz");
    EXPECT_FALSE(SuggestionsShowing()) << "no id matches";
}

TEST_F(DebugToolsSceneTest, ClickedCardsAndVerbsFillTheFieldOnlyWhileItIsOpen) {
    // Runs while the console is closed, in both kinds of build, and has to leave the field empty.
    console->SetInput("ash");
    EXPECT_EQ(console->input->GetText(), "");
    if (!DebugTools::Built())
        return;
    OpenConsole();
    console->SetInput(std::nullopt);
    EXPECT_EQ(console->input->GetText(), "");
    console->SetInput("ash");
    EXPECT_EQ(console->input->GetText(), "ash");
    EXPECT_FALSE(SuggestionsShowing()) << "a click is not typing";
}

TEST_F(DebugToolsSceneTest, TheQueueButtonQueuesTheRollAndTheLabelShowsWhatIsLeft) {
    if (!DebugTools::Built()) {
        EXPECT_EQ(console->RollOverride(), nullptr) << "a store build's dice get no override";
        return;
    }
    OpenConsole();
    // 0 and 101 lie just outside the range of a hundred-sided die and "abc" is no number, so of
    // the five taps only 5 and 95 enter the queue.
    for (const char* roll : {"0", "101", "abc", "5", "95"}) {
        console->rollToQueue->SetText(roll);
        Tap("btnQueueRoll");
    }
    EXPECT_EQ(console->rollsQueued->GetText(), "5, 95");
    // Rolls leave in the order they were queued: 5 comes out, 95 remains, and the label follows
    // without a frame in between.
    EXPECT_EQ(console->RollOverride()->PopNextOverrideValue(nullptr), 5);
    EXPECT_EQ(console->rollsQueued->GetText(), "95");
}

TEST_F(DebugToolsSceneTest, TheCommandButtonsActOnTheIdInTheField) {
    if (!DebugTools::Built())
        GTEST_SKIP() << "the console never opens in this build";
    OpenConsole();
    // Begins at quantity 1, so plus one gives 2 and minus one returns it to 1 on the same stack.
    const auto ash = table->OnTable("ash");
    // Set without notifying, so no suggestions drop over the buttons and catch the taps meant for
    // them.
    console->input->SetTextWithoutNotify("ash");
    Tap("btnPlusOne");
    EXPECT_EQ(ash->Quantity(), 2);
    Tap("btnMinusOne");
    EXPECT_EQ(ash->Quantity(), 1);
    console->input->SetTextWithoutNotify("ashfall");
    Tap("btnBeginSituation");
    EXPECT_EQ(table->situations->GetRegisteredSituations().size(), 1u);
    Tap("btnHaltVerb");
    Tap("btnPurgeElement");
    // The begun situation is recorded by its verb, "work", while halt and purge pass on the text
    // in the field with an amount of 1. The plus and minus taps leave no entry, as they changed
    // the stack itself.
    EXPECT_THAT(slots->calls, ElementsAre("begin work", "halt ashfall 1", "purge ashfall 1"));
    Tap("btnNextTrack");
    EXPECT_EQ(host->tracksPlayed, 1);
}

TEST_F(DebugToolsSceneTest, ADebugSlotIsSavedLoadedAndDeletedByItsNumberAlone) {
    if (!DebugTools::Built())
        GTEST_SKIP() << "the console never opens in this build";
    OpenConsole();
    const std::filesystem::path slot2 = GameSaveManager::GetGameSaveLocation(2);
    EXPECT_EQ(slot2.filename(), "save_2.txt");
    EXPECT_FALSE(SlotButtonOn(console->loadButtons, 1)) << "no file yet: nothing to load or delete";
    EXPECT_FALSE(SlotButtonOn(console->delButtons, 1));

    slots->marker = "the slot-2 game";
    Tap("saveButton2");
    // The file is written on another thread, so the test runs frames until the load button comes
    // on before it looks for the file.
    FramesUntil([&] { return SlotButtonOn(console->loadButtons, 1); });
    EXPECT_TRUE(std::filesystem::exists(slot2));
    EXPECT_TRUE(SlotButtonOn(console->loadButtons, 1));
    EXPECT_TRUE(SlotButtonOn(console->delButtons, 1));
    EXPECT_FALSE(SlotButtonOn(console->loadButtons, 0)) << "the other slots are as they were";

    // Changed after the save, so getting the older text back proves that it was read from the
    // file.
    slots->marker = "played on";
    Tap("loadButton2");
    EXPECT_EQ(slots->loaded, "the slot-2 game");

    Tap("delButton2");
    EXPECT_FALSE(std::filesystem::exists(slot2));
    EXPECT_FALSE(SlotButtonOn(console->loadButtons, 1));
    slots->loaded.clear();
    // Called directly because the button is off by now. The argument is the index, so 1 means slot
    // 2, and loaded was cleared first so that a load would show.
    console->LoadDebugSave(1);
    EXPECT_EQ(slots->loaded, "") << "a slot without a file loads nothing";
    EXPECT_EQ(slots->cloud->writes, 0);
    EXPECT_EQ(slots->cloud->reads, 0);
}

TEST_F(DebugToolsSceneTest, TheEditorShowsOnlyWithTheConsoleOpenOverAnOpenWindow) {
    SituationEditor* editor = console->situationEditor.Get();
    ASSERT_NE(editor, nullptr);
    const auto running = test::RunningSituation(*table, "ashfall", 60);
    running->OpenWindow();
    // The editor follows the console and the windows from frame to frame, so each change is given
    // one frame before the check.
    driver.Frame();
    EXPECT_FALSE(editor->Owner().IsActiveInHierarchy()) << "the console is closed";
    if (!DebugTools::Built())
        return;
    OpenConsole();
    driver.Frame();
    EXPECT_TRUE(editor->Owner().IsActiveInHierarchy());
    EXPECT_EQ(editor->Situation(), running);
    std::cout << "picture: " << driver.SavePicture("console-editor") << "\n";
    running->CloseWindow(true);
    driver.Frame();
    EXPECT_FALSE(editor->Owner().IsActiveInHierarchy()) << "the window is closed";
}

// The editor on its own: stepping the clock and changing storage.
class SituationEditorTest : public DebugToolsSceneTest {
protected:
    // Points the console's single editor at the given situation. A second call retargets that same
    // editor, so a reference kept from the first call then acts on the newer situation.
    SituationEditor& EditorOf(const std::shared_ptr<SituationController>& situation) {
        SituationEditor& editor = *console->situationEditor.Get();
        editor.Initialise(situation, *compendium);
        return editor;
    }
};

TEST_F(SituationEditorTest, ATenSecondStepWithThreeLeftLeavesMinusSevenAndTheNextBeatExecutes) {
    const auto running = test::RunningSituation(*table, "brief", 3);
    SituationController& situation = *running;
    // 3 minus 10 leaves -7: the countdown is not stopped at zero, and the step itself does not
    // carry out the recipe.
    EditorOf(running).Forward(SituationEditor::StepSeconds);
    EXPECT_FLOAT_EQ(situation.SituationClock().TimeRemaining(), -7);
    EXPECT_EQ(situation.SituationClock().State(), SituationState::Ongoing);
    // The first heartbeat finds the time used up and ends Ongoing; the output card is counted only
    // after the second.
    situation.ExecuteHeartbeat(0.1f);
    EXPECT_EQ(situation.SituationClock().State(), SituationState::RequiringExecution) << "the recipe ran";
    situation.ExecuteHeartbeat(0.1f);
    EXPECT_EQ(situation.GetNumOutputCards(), 1) << "its effect is among the results";
}

TEST_F(SituationEditorTest, SteppingBackAddsToTheCountdownAndAnUnstartedSituationIgnoresSteps) {
    const auto running = test::RunningSituation(*table, "ashfall", 60);
    // Stepping back lengthens the wait: 60 plus 10 gives 70, more than the warmup it began with.
    EditorOf(running).Back(SituationEditor::StepSeconds);
    EXPECT_FLOAT_EQ(running->SituationClock().TimeRemaining(), 70);

    const auto idle = table->Situation("work", nullptr, SituationState::Unstarted);
    EditorOf(idle.controller).Forward(SituationEditor::StepSeconds);
    EXPECT_EQ(idle.controller->SituationClock().State(), SituationState::Unstarted);
}

TEST_F(SituationEditorTest, StorageChangesOnlyForAKnownCardInARunningSituation) {
    const auto running = test::RunningSituation(*table, "ashfall", 60);
    SituationEditor& editor = EditorOf(running);
    editor.AddCard("ash");
    EXPECT_EQ(running->GetStoredStacks().size(), 1u);
    // No such element was added to the content, so the editor only logs a warning.
    editor.AddCard("ghost");
    EXPECT_TRUE(log.HasWarning("No Element with ID ghost found!"));
    editor.RemoveCard("ash");
    EXPECT_TRUE(running->GetStoredStacks().empty());

    // The card is a known one this time, so the refusal comes from the situation's state alone.
    const auto done = test::RunningSituation(*table, "ashfall", 0, SituationState::Complete);
    EditorOf(done).AddCard("ash");
    EXPECT_TRUE(log.HasWarning("Can't add cards to storage for a situation unless it's ongoing"));
    EXPECT_TRUE(done->GetStoredStacks().empty());
}

} // namespace
} // namespace kestal
