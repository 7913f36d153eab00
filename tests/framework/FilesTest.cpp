/*
 * Checks atomic writing, reading back, deleting and path joining on real files in a temporary
 * folder. A write goes to a sibling file with .tmp added to its name, which is then renamed over
 * the target. A hook called just before the rename lets a test stop there, as a crash would.
 */
#include "framework/Files.h"

#include "framework/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class FilesTest : public ::testing::Test {
protected:
    // The hook stays set between tests, so it is cleared here too, even when a failed ASSERT
    // leaves the body early.
    void TearDown() override { SetBeforeRenameHookForTests(nullptr); }

    test::TempFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder.Path() / "save.json";
};

TEST_F(FilesTest, WritesReplacesAndDeletes) {
    EXPECT_FALSE(ReadAllText(file));
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadAllText(file), "second");
    EXPECT_FALSE(FileExists(folder.Path() / "save.json.tmp"));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
}

TEST(JoinPathsTest, FoldsThePartsFromTheEmptyPath) {
    EXPECT_EQ(JoinPaths({"a", "b", "c.txt"}), "a/b/c.txt");
    EXPECT_EQ(JoinPaths({}), "");
}

TEST_F(FilesTest, CrashBeforeRenameLeavesThePreviousFile) {
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
    EXPECT_FALSE(WriteFileAtomically(file, "new"));
    SetBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(ReadAllText(file), "old");
    // The stale temporary file of the "crashed" write does not block the next.
    ASSERT_TRUE(WriteFileAtomically(file, "newer"));
    EXPECT_EQ(ReadAllText(file), "newer");
}

TEST_F(FilesTest, UnwritableFolderFailsWithoutTouchingAnything) {
    ScopedLogCapture log;
    EXPECT_FALSE(WriteFileAtomically(folder.Path() / "missing" / "save.json", "text"));
    EXPECT_TRUE(log.Contains(MessageLevel::Warning, "Could not write"));
}

} // namespace
} // namespace kestal::fw
