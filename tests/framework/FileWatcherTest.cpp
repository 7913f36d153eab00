#include "framework/watch/FileWatcher.h"

#include "tests/support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace kestal::fw {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The worker reports on its own time: wait for it to report the path (or
// something below it), within a limit generous enough for a loaded machine.
bool Reported(const WatcherQueue& queue, const fs::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (queue.NeedsRevalidation() && queue.LastFileChange().starts_with(path.string()))
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// Long enough for either worker to have seen a change many times over.
bool QuietFor(const WatcherQueue& queue, std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
    return !queue.NeedsRevalidation();
}

class FileWatcherTest : public ::testing::TestWithParam<FileWatcher::Method> {
protected:
    void SetUp() override {
        Write(existing, "{}");
        watcher = FileWatcher::Start(folder.Path(), {.method = GetParam(), .pollInterval = 10ms});
        ASSERT_NE(watcher, nullptr);
        // On Linux the notifications are what is tested, not a silent
        // fallback to polling.
        ASSERT_EQ(watcher->UsedMethod(), GetParam());
    }

    // The next change must be seen on its own.
    void Take() { watcher->Queue().Reset(); }

    test::TempFolder folder;
    fs::path existing = folder.Path() / "elements.json";
    std::unique_ptr<FileWatcher> watcher;
};

TEST_P(FileWatcherTest, ReportsWritesCreationsAndDeletionsWithTheFullPathAndKind) {
    Write(existing, R"({"elements": []})");
    ASSERT_TRUE(Reported(watcher->Queue(), existing));
    EXPECT_EQ(watcher->Queue().LastFileChange(), existing.string() + " Changed");
    Take();

    const fs::path added = folder.Path() / "recipes.json";
    Write(added, "{}");
    ASSERT_TRUE(Reported(watcher->Queue(), added));
    Take();

    fs::remove(existing);
    ASSERT_TRUE(Reported(watcher->Queue(), existing));
    EXPECT_EQ(watcher->Queue().LastFileChange(), existing.string() + " Deleted");
}

// Editors that save by writing a temporary file and renaming it over the
// old one make no write to the file itself.
TEST_P(FileWatcherTest, ReportsASaveByRenaming) {
    const fs::path temporary = folder.Path() / "elements.json.tmp";
    Write(temporary, R"({"elements": []})");
    fs::rename(temporary, existing);
    EXPECT_TRUE(Reported(watcher->Queue(), existing));
}

TEST_P(FileWatcherTest, WatchesFoldersMadeAfterItStarted) {
    const fs::path deeper = folder.Path() / "drafts" / "deeper";
    fs::create_directories(deeper);
    ASSERT_TRUE(Reported(watcher->Queue(), folder.Path() / "drafts"));
    // The inner folder may have been made before the outer one was watched.
    const fs::path file = deeper / "endings.json";
    std::this_thread::sleep_for(50ms);
    Take();
    Write(file, "{}");
    EXPECT_TRUE(Reported(watcher->Queue(), file));
}

TEST_P(FileWatcherTest, IgnoresReadsAndFilesOfOtherKinds) {
    Write(folder.Path() / "notes.txt", "draft");
    std::string text;
    std::ifstream(existing) >> text;
    EXPECT_TRUE(QuietFor(watcher->Queue(), 200ms)) << watcher->Queue().LastFileChange();
}

TEST_P(FileWatcherTest, ForgetsAFolderMovedOutOfTheTree) {
    const fs::path drafts = folder.Path() / "drafts";
    fs::create_directories(drafts);
    ASSERT_TRUE(Reported(watcher->Queue(), drafts));
    std::this_thread::sleep_for(50ms);
    Take();

    test::TempFolder elsewhere;
    const fs::path moved = elsewhere.Path() / "drafts";
    fs::rename(drafts, moved);
    ASSERT_TRUE(Reported(watcher->Queue(), drafts));
    EXPECT_EQ(watcher->Queue().LastFileChange(), drafts.string() + " Deleted");
    Take();
    Write(moved / "verbs.json", "{}");
    EXPECT_TRUE(QuietFor(watcher->Queue(), 200ms)) << watcher->Queue().LastFileChange();
}

// Notifications where the system has them; polling everywhere.
std::vector<FileWatcher::Method> Methods() {
#if defined(__linux__)
    return {FileWatcher::Method::Notifications, FileWatcher::Method::Polling};
#else
    return {FileWatcher::Method::Polling};
#endif
}

INSTANTIATE_TEST_SUITE_P(Methods, FileWatcherTest, ::testing::ValuesIn(Methods()), [](const auto& method) {
    return method.param == FileWatcher::Method::Polling ? "Polling" : "Notifications";
});

TEST(FileWatcherStartTest, AMissingFolderOrAFileIsNotWatched) {
    test::TempFolder folder;
    Write(folder.Path() / "file.json", "{}");
    const int before = FileWatcher::RunningCount();
    EXPECT_EQ(FileWatcher::Start(folder.Path() / "missing"), nullptr);
    EXPECT_EQ(FileWatcher::Start(folder.Path() / "file.json"), nullptr);
    EXPECT_EQ(FileWatcher::RunningCount(), before);
}

TEST(FileWatcherStartTest, ARelativeFolderIsReportedByItsFullPath) {
    test::TempFolder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.Path());
    fs::create_directories("content");
    auto watcher = FileWatcher::Start("content");
    fs::current_path(previous);
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->Folder(), folder.Path() / "content");
    EXPECT_EQ(FileWatcher::RunningCount(), 1);
    watcher.reset();
    EXPECT_EQ(FileWatcher::RunningCount(), 0);
}

} // namespace
} // namespace kestal::fw
