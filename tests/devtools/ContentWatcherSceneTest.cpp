/*
 * Runs the content watcher against real files in a temporary copy of the content, so tests may
 * break and restore them freely. A test writes a file, waits until the watcher's own thread has
 * queued the change, then runs frames until the validation it causes has ended, and reads the two
 * labels and the captured log. That order matters, because the queue is filled off the main thread
 * but acted on in a frame. Editing mode decides whether a watcher starts, so one fixture leaves it
 * off and the derived one switches it on.
 */
#include "devtools/ContentWatcherScene.h"

#include "devtools/ContentWatcher.h"
#include "devtools/EditingMode.h"
#include "framework/Assets.h"
#include "framework/Files.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace kestal {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Single digits show the padding: this time appears as 18:05:09 in the labels and as 2026/03/07
// 18:05:09 in the log. Since it stands still, a validation begins and completes at the same
// moment.
const fw::LocalDateTime fixedTime{2026, 3, 7, 18, 5, 9};

// The watcher over a copy of our content, in a scene of its own with a
// clock that stands still, so every text it shows can be compared whole.
class ContentWatcherSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(KESTAL_SOURCE_DIR) / "resources/jsonFiles", resources.Path() / "jsonFiles",
                 fs::copy_options::recursive);
        fw::Assets::SetRoot(resources.Path());
    }
    // Editing mode, the asset root and the log are static state shared between tests, so each is
    // put back here, while the driver and the temporary folder still exist.
    void TearDown() override {
        EditingMode::ResetForTests();
        fw::Assets::ResetForTests();
        fw::GameLog::ResetForTests();
    }

    // The labels come first because the component is given them when it is added. One frame then
    // runs before the watcher is returned, so callers see the state it has after starting. A test
    // that wants another asset root has to set it before calling this.
    ContentWatcher* StartWatcher() {
        fw::GameObject* canvas = test::OverlayCanvas("Canvas");
        status = test::Label("Status", canvas, {0, 200}, {1200, 200}, "", "en", 20);
        validation = test::Label("Validation", canvas, {0, -150}, {1200, 400}, "", "en", 20);
        fw::GameObject::Create("ContentWatcher")->AddComponent<ContentWatcher>(status, validation, [] {
            return fixedTime;
        });
        driver.Frame();
        return Watcher();
    }
    ContentWatcher* Watcher() const {
        fw::GameObject* object = driver.Find("ContentWatcher");
        return object != nullptr ? object->Get<ContentWatcher>() : nullptr;
    }

    fs::path Core() const { return resources.Path() / "jsonFiles/content/core"; }
    fs::path CoreFile(const std::string& relative) const { return Core() / relative; }

    // The file watcher reports on its own thread: wait until it has seen
    // the change, before the next frame looks.
    void WaitForChange(const fs::path& path) const {
        // Both conditions are needed: the flag alone could come from an earlier change to another
        // file. The path is compared as a prefix, so further text after it does no harm.
        // Watcher()->Watcher() is dereferenced unchecked, so this needs a watcher that has
        // started.
        const fw::WatcherQueue& queue = Watcher()->Watcher()->Queue();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!(queue.NeedsRevalidation() && queue.LastFileChange().starts_with(path.string())) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        ASSERT_TRUE(queue.NeedsRevalidation()) << "no change seen at " << path;
    }
    void Change(const fs::path& file, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the whole text is
        // written out before the wait begins.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        WaitForChange(file);
    }
    // A new file written in place is seen twice, made and then closed, and a
    // frame may fall between the two; written beside the tree and moved in,
    // it arrives whole, as one change.
    void MoveIn(const fs::path& file, const std::string& text) const {
        // The top of the temporary folder lies outside the watched core folder, yet in the same
        // temporary tree, so the rename moves the finished file instead of copying it.
        const fs::path outside = resources.Path() / file.filename();
        std::ofstream(outside, std::ios::binary | std::ios::trunc) << text;
        fs::rename(outside, file);
        WaitForChange(file);
    }

    // Frames until the watcher is idle with nothing left to validate.
    void FramesUntilSettled() {
        // Being idle is not enough: with the flag still up, a later frame would start another
        // validation. The limit of 600 frames turns a validation that hangs into a failure instead
        // of an endless loop.
        for (int frame = 0; frame < 600; ++frame) {
            driver.Frame();
            if (!Watcher()->ValidationInProgress() && !Watcher()->Watcher()->Queue().NeedsRevalidation())
                return;
        }
        FAIL() << "the validation did not end";
    }

    // Counts runs by the log line each one begins with. The log is captured from the fixture's
    // construction, so the number covers the whole test so far.
    long Validations() const {
        const auto lines = log.Texts();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.starts_with("Validating at "); });
    }

    test::CapturedLog log;
    test::SceneDriver driver;
    test::TempFolder resources{"content-watcher"};
    fw::Text* status = nullptr;
    fw::Text* validation = nullptr;
};

// The game edited rather than played, which needs the developer tools.
class EditingContentWatcherSceneTest : public ContentWatcherSceneTest {
protected:
    // A skip during SetUp keeps the test body from running, but TearDown still runs and undoes
    // what the base SetUp did.
    void SetUp() override {
        ContentWatcherSceneTest::SetUp();
        if (!EditingMode::SwitchOn())
            GTEST_SKIP() << "built without the developer tools";
    }
};

TEST_F(EditingContentWatcherSceneTest, ABrokenFileShowsItsProblemAndItsFixShowsAllContentGood) {
    ContentWatcher* watcher = StartWatcher();
    ASSERT_NE(watcher->Watcher(), nullptr);
    // Joining an empty name adds the trailing separator that the watcher shows after the folder.
    EXPECT_EQ(status->GetText(), "Watching " + (Core() / "").string());
    EXPECT_EQ(validation->GetText(), "");

    const fs::path things = CoreFile("elements/05_things.json");
    const std::string original = *fw::ReadAllText(things);
    // The JSON stops after "label":, so it cannot be parsed, and the problem text has to name the
    // file.
    Change(things, R"({"elements": [ {"id": "watcher_lamp", "label": )");
    FramesUntilSettled();
    EXPECT_NE(validation->GetText().find("05_things"), std::string::npos) << validation->GetText();
    EXPECT_EQ(validation->GetText().find("All content good"), std::string::npos);
    EXPECT_EQ(status->GetText(), "Began validation at 18:05:09\n\nCompleted validation at 18:05:09");

    // Writing the old text back is a change in its own right, which makes the second of the two
    // validations counted below.
    Change(things, original);
    FramesUntilSettled();
    EXPECT_EQ(validation->GetText(), "All content good at 18:05:09\n");
    EXPECT_EQ(Validations(), 2);
    EXPECT_TRUE(log.HasInfo(" - filechange at 2026/03/07 18:05:09... " + things.string() + " "));
}

TEST_F(EditingContentWatcherSceneTest, TenChangesBetweenTwoFramesGiveOneValidation) {
    StartWatcher();
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(Core()))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    ASSERT_GE(files.size(), 10u);
    // The size check above matters here: resizing a shorter list would pad it with empty paths.
    files.resize(10);
    // Each file gets its own text back, so it counts as changed while the content stays good. No
    // frame runs inside this loop, so the ten changes raise the same flag before anything looks at
    // it.
    for (const fs::path& file : files)
        Change(file, *fw::ReadAllText(file));

    FramesUntilSettled();
    // Extra frames give a surplus validation the chance to start and be counted.
    driver.Frames(10);
    EXPECT_EQ(Validations(), 1);
    EXPECT_EQ(validation->GetText(), "All content good at 18:05:09\n");
}

// The flag goes down as the validation starts reading, so what changes
// while it runs is validated after it rather than lost.
TEST_F(EditingContentWatcherSceneTest, AChangeWhileValidatingIsValidatedOnceItEnds) {
    StartWatcher();
    Change(CoreFile("verbs/verbs.json"), *fw::ReadAllText(CoreFile("verbs/verbs.json")));
    // A single frame starts the validation without finishing it, which the assertion confirms
    // before the second file is changed.
    driver.Frame();
    ASSERT_TRUE(Watcher()->ValidationInProgress());

    Change(CoreFile("endings/endings.json"), "{\"endings\": [");
    FramesUntilSettled();
    EXPECT_EQ(Validations(), 2);
    EXPECT_NE(validation->GetText().find("endings"), std::string::npos) << validation->GetText();
}

TEST_F(EditingContentWatcherSceneTest, WatchesASubFolderMadeWhileItRuns) {
    StartWatcher();
    const fs::path drafts = Core() / "drafts";
    fs::create_directory(drafts);
    // Making the folder is itself a change. Its validation is settled and counted first, so the
    // second one can come only from the file moved in afterwards.
    WaitForChange(drafts);
    FramesUntilSettled();
    ASSERT_EQ(Validations(), 1);

    MoveIn(drafts / "recipes.json", "{}");
    FramesUntilSettled();
    EXPECT_EQ(Validations(), 2);
}

// What a store build always does.
TEST_F(ContentWatcherSceneTest, APlayedGameSwitchesItOffAndStartsNoWatcher) {
    // This fixture never switches editing on, so the component deactivates its own object and
    // leaves both the labels and the queue alone.
    const ContentWatcher* watcher = StartWatcher();
    EXPECT_FALSE(watcher->Owner().IsActiveSelf());
    EXPECT_FALSE(watcher->Initialised());
    EXPECT_EQ(watcher->Watcher(), nullptr);
    EXPECT_EQ(fw::FileWatcher::RunningCount(), 0);
    EXPECT_EQ(status->GetText(), "");

    // Written directly because Change would wait on the queue of a watcher that is null here.
    std::ofstream(CoreFile("verbs/verbs.json"), std::ios::app) << " ";
    driver.Frames(3);
    EXPECT_EQ(Validations(), 0);
}

TEST_F(EditingContentWatcherSceneTest, AMissingContentFolderIsShownAndLogged) {
    // The folder is never created. The component still counts as initialised but has no watcher,
    // so the frames at the end check that it can run without one.
    fw::Assets::SetRoot(resources.Path() / "nowhere");
    ContentWatcher* watcher = StartWatcher();
    EXPECT_TRUE(watcher->Initialised());
    EXPECT_EQ(watcher->Watcher(), nullptr);
    const std::string problem = "Cannot watch " +
                                (resources.Path() / "nowhere/jsonFiles/content/core/").string() +
                                ": it is missing or not a folder";
    EXPECT_EQ(status->GetText(), problem);
    EXPECT_TRUE(log.HasError(problem));
    driver.Frames(3);
}

// The developer scene of `kestal --content-watcher`, at the landscape shapes
// and at the upright window the binary opens.
TEST_F(EditingContentWatcherSceneTest, TheDeveloperSceneShowsBothFields) {
    ContentWatcherScene::Open();
    driver.Frames(2);
    // The scene makes its own labels, so the fixture's pointers are set to them here.
    status = driver.Find("StatusMessages")->Get<fw::Text>();
    validation = driver.Find("ValidationMessages")->Get<fw::Text>();
    ASSERT_TRUE(Watcher()->Initialised());
    EXPECT_TRUE(status->GetText().starts_with("Watching "));

    const fs::path recipes = CoreFile("recipes/10_work.json");
    const std::string original = *fw::ReadAllText(recipes);
    // Half of the file leaves its JSON unclosed, which gives the scene a real problem to show in
    // the pictures.
    Change(recipes, original.substr(0, original.size() / 2));
    FramesUntilSettled();
    ASSERT_NE(validation->GetText().find("10_work"), std::string::npos) << validation->GetText();
    std::vector<test::SceneDriver::ScreenSize> screens = test::SceneDriver::PhoneScreens();
    screens.push_back({540, 960});
    for (const auto& screen : screens) {
        // The frame after each resize lets the scene take up the new size before the picture is
        // saved.
        driver.Resize(screen);
        driver.Frame();
        driver.SavePicture("content-watcher-problem");
    }

    Change(recipes, original);
    FramesUntilSettled();
    // Just the beginning is compared, because Open is not handed the fixed time and the rest
    // depends on the clock.
    EXPECT_TRUE(validation->GetText().starts_with("All content good at ")) << validation->GetText();
    driver.SavePicture("content-watcher-good");
}

} // namespace
} // namespace kestal
