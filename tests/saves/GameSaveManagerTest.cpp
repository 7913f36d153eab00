/*
 * Checks how saves are written, chosen and loaded. A save request returns a task that works only
 * while it is stepped: it exports a tree, writes the slot's file, copies the text to the cloud for
 * slot 0, and ends with true or false. RunToEnd steps a single task; some tests step by hand to
 * stop halfway or to interleave two. The pending flag, last result, failure count and hold on
 * active saves are static in GameSaveManager, so they outlast any manager or task.
 */
#include "content/json/SimpleJsonImporter.h"
#include "content/model/VersionNumber.h"
#include "engine/Character.h"
#include "framework/Files.h"
#include "tests/saves/SaveTestFolder.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

using ::testing::Values;

// A small tree of a run in progress. The marker becomes the character's name, which lets a test
// tell whose export reached the file.
SaveTree ActiveTree(const std::string& marker) {
    return SaveTree{{"metainfo", {{"VERSIONNUMBER", "2026.12.a.1"}}},
                    {"characterDetails", {{"name", marker}}},
                    {"elementStacks", {{"0_0_a", {{"elementId", "fragment"}, {"quantity", 2}}}}},
                    {"situations", SaveTree::object()},
                    {"decks", SaveTree::object()}};
}

class GameSaveManagerTest : public SaveTestFolder {
protected:
    // Returns the callback that a save task calls when it needs the data. It counts its calls, so
    // a test can see whether an export took place; it captures the fixture and must not outlive
    // it.
    GameSaveManager::ActiveSaveExport Export(const std::string& marker) {
        return [this, marker]() -> std::optional<SaveTree> {
            ++_exports;
            return ActiveTree(marker);
        };
    }

    int _exports = 0;
};

TEST_F(GameSaveManagerTest, ActiveSaveIsWrittenInTheBackgroundAndMirroredToTheCloud) {
    GameSaveManager::SaveTask task = _manager->SaveActiveGame(Export("new"), 0, false);
    EXPECT_FALSE(GameSaveManager::SavePending()) << "creating the task must do no work";

    int frames = 0;
    // The task needs at least two steps, because the write runs elsewhere and the task looks for
    // its result in later frames.
    EXPECT_EQ(RunToEnd(task, &frames), true);
    EXPECT_GE(frames, 2) << "the write is waited for over frames, never inside the request's own step";
    EXPECT_FALSE(GameSaveManager::SavePending());
    EXPECT_TRUE(GameSaveManager::LastState());

    const std::optional<std::string> text = ReadSlot(0);
    ASSERT_TRUE(text);
    EXPECT_EQ(_cloud->Text, *text);
    const std::optional<JsonMap> save = SimpleJsonImporter::Import(*text, false);
    ASSERT_TRUE(save);
    // ActiveTree holds no timestamp, so the manager must have added it. ChooseSaveToLoad compares
    // these stamps to find the newer copy.
    EXPECT_TRUE(save->Contains("timestamp"));
    EXPECT_EQ(*save->Find("characterDetails")->AsMap()->Find("name")->AsString(), "new");
}

TEST_F(GameSaveManagerTest, TwoRequestsInOneFrameWriteOnceAndBothGetTheResult) {
    GameSaveManager::SaveTask first = _manager->SaveActiveGame(Export("first"), 0, false);
    GameSaveManager::SaveTask second = _manager->SaveActiveGame(Export("second"), 0, false);
    std::optional<bool> firstResult, secondResult;
    // Steps both tasks once per frame. While a task waits, its value is empty, so the stored
    // result stays empty and the task is stepped again; once a result is there, the task is left
    // alone. The last condition ends the loop if both tasks finish without giving a result.
    RunFramesUntil([&] {
        if (!firstResult && first.Next())
            firstResult = first.Value();
        if (!secondResult && second.Next())
            secondResult = second.Value();
        return (firstResult && secondResult) || (first.Done() && second.Done());
    });
    EXPECT_EQ(firstResult, true);
    EXPECT_EQ(secondResult, true);
    // The second request joins the one already pending: its own export is never called, and it
    // receives the result of the first write.
    EXPECT_EQ(_exports, 1);
    EXPECT_EQ(_cloud->Writes, 1);
}

// Covers the three stages at which a save can fail: the export returns nothing, the export throws,
// or the file write is stopped.
enum class Failure { Refused, ExportThrows, WriteFails };

class SaveFailureTest : public GameSaveManagerTest, public ::testing::WithParamInterface<Failure> {
protected:
    GameSaveManager::SaveTask FailingSave() {
        switch (GetParam()) {
        case Failure::Refused:
            return _manager->SaveActiveGame([] { return std::optional<SaveTree>(); }, 0, false);
        case Failure::ExportThrows:
            return _manager->SaveActiveGame(
                []() -> std::optional<SaveTree> { throw std::runtime_error("a card broke"); }, 0, false);
        case Failure::WriteFails:
            // Returning false stops the write just before the new file would take the old one's
            // place. The hook is global and stays set until it is cleared.
            fw::SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
            return _manager->SaveActiveGame(Export("never"), 0, false);
        }
        // Reached only if Failure gains a value that has no case above.
        throw std::logic_error("unknown failure");
    }

    // Clears the hook even when a test ended early on a failed assertion; otherwise the writes of
    // later tests would fail too.
    void TearDown() override {
        fw::SetBeforeRenameHookForTests(nullptr);
        GameSaveManagerTest::TearDown();
    }
};

TEST_P(SaveFailureTest, LeavesThePreviousSaveByteIdenticalAndNothingStuck) {
    // The added newline makes the later comparison strict about bytes and not just about content.
    const std::string previous = SaveText(true, "2026/01/01 10:00:00") + "\n";
    WriteSlot(0, previous);

    GameSaveManager::SaveTask task = FailingSave();
    EXPECT_EQ(RunToEnd(task), false);
    EXPECT_EQ(ReadSlot(0), previous);
    EXPECT_FALSE(GameSaveManager::SavePending());
    EXPECT_FALSE(GameSaveManager::LastState());
    EXPECT_EQ(GameSaveManager::FailedSaveCount(), 1);

    // Lets the next write through in the WriteFails case; the other two cases never set the hook.
    fw::SetBeforeRenameHookForTests(nullptr);
    GameSaveManager::SaveTask next = _manager->SaveActiveGame(Export("next"), 0, false);
    EXPECT_EQ(RunToEnd(next), true) << "the next request still saves";
    EXPECT_EQ(GameSaveManager::FailedSaveCount(), 0);
}

TEST_P(SaveFailureTest, TheThirdFailureInARowShowsTheSaveErrorOnce) {
    // The third attempt brings the count to three and shows the error. The fourth must add
    // nothing, so the notifier ends with a single entry.
    for (int attempt = 0; attempt < 4; ++attempt) {
        GameSaveManager::SaveTask task = FailingSave();
        EXPECT_EQ(RunToEnd(task), false);
    }
    EXPECT_EQ(_notifier->saveErrors, std::vector<bool>{true});
    EXPECT_TRUE(GameSaveManager::SaveErrorWarningTriggered());

    fw::SetBeforeRenameHookForTests(nullptr);
    GameSaveManager::SaveTask success = _manager->SaveActiveGame(Export("ok"), 0, false);
    ASSERT_EQ(RunToEnd(success), true);
    // After the success the count starts from zero, so it takes three more failures to show the
    // error a second time.
    for (int attempt = 0; attempt < 3; ++attempt) {
        GameSaveManager::SaveTask task = FailingSave();
        RunToEnd(task);
    }
    EXPECT_EQ(_notifier->saveErrors.size(), 2u) << "a success starts the count again";
}

INSTANTIATE_TEST_SUITE_P(Failures, SaveFailureTest,
                         Values(Failure::Refused, Failure::ExportThrows, Failure::WriteFails));

TEST_F(GameSaveManagerTest, DroppingASaveHalfWayClearsThePendingFlag) {
    {
        GameSaveManager::SaveTask task = _manager->SaveActiveGame(Export("dropped"), 0, false);
        // One step is enough to raise the flag. The task is then destroyed unfinished at the end
        // of the block, and its destruction must lower the flag, or later requests would wait for
        // a save that nobody completes.
        ASSERT_TRUE(task.Next());
        EXPECT_TRUE(GameSaveManager::SavePending());
    }
    EXPECT_FALSE(GameSaveManager::SavePending());
    GameSaveManager::SaveTask next = _manager->SaveActiveGame(Export("next"), 0, false);
    EXPECT_EQ(RunToEnd(next), true);
}

TEST_F(GameSaveManagerTest, ASaveOutlivesTheManagerThatStartedIt) {
    // The manager is a temporary and is gone before the first step, so the task must itself hold
    // on to everything it needs, the cloud store included.
    GameSaveManager::SaveTask task = std::make_unique<GameSaveManager>(_importer, _exporter, _cloud)
                                         ->SaveActiveGame(Export("orphan"), 0, false);
    EXPECT_EQ(RunToEnd(task), true);
    EXPECT_EQ(_cloud->Text, ReadSlot(0));
}

TEST_F(GameSaveManagerTest, DebugSlotsNeverTouchTheCloud) {
    // The cloud copy is ten years newer and would win for slot 0. For slot 2 the local copy is
    // chosen all the same, because the cloud belongs to slot 0 alone.
    _cloud->Text = SaveText(true, "2030/01/01 00:00:00");
    WriteSlot(2, SaveText(true, "2020/01/01 00:00:00"));

    std::optional<SaveCopy> chosen = _manager->ChooseSaveToLoad(2);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Source, SaveSource::Local);

    GameSaveManager::SaveTask task = _manager->SaveActiveGame(Export("slot2"), 2, false);
    EXPECT_EQ(RunToEnd(task), true);
    EXPECT_EQ(_cloud->Writes, 0);
    EXPECT_TRUE(ReadSlot(2));
}

TEST_F(GameSaveManagerTest, BetweenRunsSaveReportsItsRealResult) {
    const std::string previous = SaveText(true, "2026/01/01 10:00:00");
    WriteSlot(0, previous);
    // An exception from the export must come back as a false result and not escape from the task.
    _exporter->BetweenRuns = []() -> SaveTree {
        throw std::runtime_error("Tried to save game with no available legacies.");
    };
    GameSaveManager::SaveTask failing = _manager->SaveInactiveGame(nullptr, false);
    EXPECT_EQ(RunToEnd(failing), false);
    EXPECT_EQ(ReadSlot(0), previous);
    EXPECT_FALSE(GameSaveManager::SavePending());

    _exporter->BetweenRuns = [] { return SaveTree{{"availablelegacies", {{"L1", "L1"}}}}; };
    GameSaveManager::SaveTask working = _manager->SaveInactiveGame(nullptr, false);
    EXPECT_EQ(RunToEnd(working), true);
    // The state between runs goes into slot 0 as well, replacing the active save there.
    EXPECT_FALSE(_manager->IsSavedGameActive(0));
    EXPECT_EQ(_cloud->Text, ReadSlot(0));
}

// The active save has begun when the other is requested. An empty value from the second task means
// that it is waiting. Were the order reversed, the finished run would overwrite the state between
// runs.
TEST_F(GameSaveManagerTest, BetweenRunsSaveWaitsForAnActiveSaveInProgress) {
    GameSaveManager::SaveTask active = _manager->SaveActiveGame(Export("active"), 0, false);
    ASSERT_TRUE(active.Next());
    GameSaveManager::SaveTask inactive = _manager->SaveInactiveGame(nullptr, false);
    ASSERT_TRUE(inactive.Next());
    EXPECT_FALSE(inactive.Value().has_value());
    EXPECT_EQ(RunToEnd(active), true);
    EXPECT_EQ(RunToEnd(inactive), true);
    EXPECT_FALSE(_manager->IsSavedGameActive(0)) << "the between-runs save was written last";
}

// Both copies must go: if the cloud copy remained, it would be chosen at the next load, since a
// missing local save loses to it.
TEST_F(GameSaveManagerTest, DeletingTheCurrentSaveRemovesBothCopies) {
    WriteSlot(0, SaveText(true, "2026/01/01 10:00:00"));
    _cloud->Text = SaveText(true, "2026/01/01 10:00:00");
    _manager->DeleteCurrentSave();
    EXPECT_FALSE(_manager->DoesGameSaveExist());
    EXPECT_FALSE(_manager->DoesGameSaveExistCloud());
}

// The numbers need not be equal: a save from 2019.1.a.1 passes against 2026.12.a.1. A missing
// version entry, or text that breaks off, gives false and does not throw.
TEST_F(GameSaveManagerTest, VersionCheckNeedsOnlyAVersionEntry) {
    WriteSlot(0, "{\"metainfo\": {\"VERSIONNUMBER\": \"2019.1.a.1\"}}");
    const VersionNumber current("2026.12.a.1");
    EXPECT_TRUE(_manager->SaveGameHasMatchingVersionNumber(current, false));
    WriteSlot(0, "{\"metainfo\": {}}");
    EXPECT_FALSE(_manager->SaveGameHasMatchingVersionNumber(current, false));
    WriteSlot(0, "{\"metainfo\": ");
    EXPECT_FALSE(_manager->SaveGameHasMatchingVersionNumber(current, false));
}

// Which copy is loaded: local text, cloud text, the expected winner.
struct ChoiceCase {
    const char* name;
    std::string local;
    std::string cloud;
    std::optional<SaveSource> expected;
};

class SaveChoiceTest : public SaveTestFolder, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SaveChoiceTest, PicksTheNewerUsableCopy) {
    const ChoiceCase& choice = GetParam();
    // An empty text stands for a missing file, so nothing is written; the case of three blanks
    // does create a file.
    if (!choice.local.empty() || std::string(choice.name) == "blank local")
        WriteSlot(0, choice.local);
    _cloud->Text = choice.cloud;

    const std::optional<SaveCopy> chosen = _manager->ChooseSaveToLoad(0);
    // Stops the test on a mismatch, so the expected source is read only when there is one.
    ASSERT_EQ(chosen.has_value(), choice.expected.has_value());
    if (chosen) {
        EXPECT_EQ(chosen->Source, *choice.expected);
    }
}

// These lie only a minute apart, so a comparison by day or hour would take them for equal.
const std::string Earlier = "2026/03/01 12:00:00";
const std::string Later = "2026/03/01 12:01:00";

// Equal stamps favour the local copy, and a copy that does not parse loses to one that does. A
// missing or unreadable stamp is taken as the present time, so the clock must stand later than
// both fixed stamps for the cloud case to hold.
INSTANTIATE_TEST_SUITE_P(
    Copies, SaveChoiceTest,
    Values(ChoiceCase{"cloud one minute newer", SaveTestFolder::SaveText(true, Earlier),
                      SaveTestFolder::SaveText(true, Later), SaveSource::Cloud},
           ChoiceCase{"equal stamps", SaveTestFolder::SaveText(true, Later),
                      SaveTestFolder::SaveText(true, Later), SaveSource::Local},
           ChoiceCase{"local newer", SaveTestFolder::SaveText(false, Later),
                      SaveTestFolder::SaveText(true, Earlier), SaveSource::Local},
           ChoiceCase{"cloud without stamp counts as now", SaveTestFolder::SaveText(true, Later),
                      SaveTestFolder::SaveText(true, ""), SaveSource::Cloud},
           ChoiceCase{"blank local", "   ", SaveTestFolder::SaveText(true, Earlier), SaveSource::Cloud},
           ChoiceCase{"unparsable local", "{\"elementStacks\": {", SaveTestFolder::SaveText(true, Earlier),
                      SaveSource::Cloud},
           ChoiceCase{"unparsable cloud", SaveTestFolder::SaveText(true, Earlier), "{{{", SaveSource::Local},
           ChoiceCase{"unparsable stamp counts as now", SaveTestFolder::SaveText(true, "yesterday"),
                      SaveTestFolder::SaveText(true, Later), SaveSource::Local},
           ChoiceCase{"neither", "", "", std::nullopt}),
    [](const ::testing::TestParamInfo<ChoiceCase>& testInfo) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "equal
        // stamps" becomes "equal_stamps". The cast is needed because isalnum is undefined for
        // negative characters.
        std::string name = testInfo.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(GameSaveManagerTest, AnUnreadableSaveIsKeptAsideBeforeItIsReplaced) {
    const std::string broken = "{\"elementStacks\": {\"0_0_x\": {\"elementId\": ";
    WriteSlot(0, broken);
    EXPECT_FALSE(_manager->ChooseSaveToLoad(0));
    EXPECT_EQ(ReadSlot(0), broken) << "reading alone changes nothing";

    // Writing is what moves the broken text aside: it must be in save.txt.bad before the new save
    // takes its place.
    GameSaveManager::SaveTask task = _manager->SaveActiveGame(Export("new"), 0, false);
    ASSERT_EQ(RunToEnd(task), true);
    EXPECT_EQ(fw::ReadAllText(_folder / "save.txt.bad"), broken);
    EXPECT_TRUE(_manager->IsSavedGameActive(0));
}

TEST_F(GameSaveManagerTest, AnUnreadableBetweenRunsStateIsNoSaveRatherThanACrash) {
    const std::string saved = SaveText(false, Earlier);
    WriteSlot(0, saved);
    // The saved text itself parses; the importer is made to fail on it. A failed import must be
    // enough for the next save to keep the old text aside.
    _importer->Throw = true;
    EXPECT_FALSE(_manager->RetrieveSavedCrossSceneState());
    EXPECT_TRUE(_log.HasError("Failed to load game"));

    GameSaveManager::SaveTask next = _manager->SaveInactiveGame(nullptr, false);
    ASSERT_EQ(RunToEnd(next), true);
    EXPECT_EQ(fw::ReadAllText(_folder / "save.txt.bad"), saved);
}

TEST_F(GameSaveManagerTest, AFailedLoadHoldsBackActiveSavesUntilANewRunBegins) {
    const std::string good = SaveText(true, Earlier);
    WriteSlot(0, good);
    // The copy is readable and can be chosen; it is the import below that fails, and this failure
    // is what sets the hold.
    std::optional<SaveCopy> chosen = _manager->ChooseSaveToLoad(0);
    ASSERT_TRUE(chosen);
    _importer->Throw = true;
    BuildContent();
    const std::unique_ptr<FakeTokenContainer> table = MakeContainer(ContainerKind::Table);
    Character character(nullptr);
    EXPECT_THROW(_manager->ImportHashedSaveToState(*table, character, *chosen), std::runtime_error);

    // The table the failed load left is not the player's game.
    GameSaveManager::SaveTask autosave = _manager->SaveActiveGame(Export("partial"), 0, false);
    // The request ends with false and never replaces the good save, so there is no reason yet to
    // make a copy of it.
    EXPECT_EQ(RunToEnd(autosave), false);
    EXPECT_EQ(ReadSlot(0), good);
    EXPECT_FALSE(fw::FileExists(_folder / "save.txt.bad"));
    EXPECT_EQ(GameSaveManager::FailedSaveCount(), 0) << "holding back is no failure of saving";

    // A new run saves again, keeping the copy that failed aside first.
    GameSaveManager::AllowActiveSaves();
    GameSaveManager::SaveTask fresh = _manager->SaveActiveGame(Export("fresh"), 0, false);
    ASSERT_EQ(RunToEnd(fresh), true);
    EXPECT_EQ(fw::ReadAllText(_folder / "save.txt.bad"), good);

    // A second failure keeps its own copy rather than overwriting the first.
    chosen = _manager->ChooseSaveToLoad(0);
    // The slot now holds the "fresh" save, and the importer is still set to throw, so this load
    // fails as well and sets the hold again.
    ASSERT_TRUE(chosen);
    EXPECT_THROW(_manager->ImportHashedSaveToState(*table, character, *chosen), std::runtime_error);
    GameSaveManager::AllowActiveSaves();
    GameSaveManager::SaveTask again = _manager->SaveActiveGame(Export("again"), 0, false);
    ASSERT_EQ(RunToEnd(again), true);
    // The first copy keeps its name and content, and the second gets a numbered name beside it.
    EXPECT_EQ(fw::ReadAllText(_folder / "save.txt.bad"), good);
    EXPECT_TRUE(fw::FileExists(_folder / "save.txt.2.bad"));
}

// The text is valid JSON, so ChooseSaveToLoad accepts it; only the check finds the unknown state
// "Dancing". That check receives neither table nor character, so it can refuse the save before
// either is altered, and it sets the same hold as a failed import.
TEST_F(GameSaveManagerTest, ASaveThatCannotLoadIsRefusedBeforeAnythingChanges) {
    const std::string unknownState =
        R"({"characterDetails": {"name": "x"}, "situations": {"1_1_a": {"verbId": "work", "state": "Dancing"}}})";
    WriteSlot(0, unknownState);
    std::optional<SaveCopy> chosen = _manager->ChooseSaveToLoad(0);
    ASSERT_TRUE(chosen);
    EXPECT_THROW(_manager->CheckSaveCanLoad(*chosen), std::runtime_error);
    EXPECT_TRUE(GameSaveManager::ActiveSavesHeldBack());

    // Without the hold, this autosave would replace the player's save with an empty table.
    GameSaveManager::SaveTask autosave = _manager->SaveActiveGame(Export("empty table"), 0, false);
    EXPECT_EQ(RunToEnd(autosave), false);
    EXPECT_EQ(ReadSlot(0), unknownState);
}

} // namespace
} // namespace kestal::test
