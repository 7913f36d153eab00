/*
 * Runs StoredSettings against a temporary folder and checks what survives when its memory is
 * dropped and the file is read again. No test calls a save: each Set or DeleteKey is expected to
 * reach the file by itself. Restart separates what was stored on disk from what was only held in
 * memory.
 */
#include "framework/StoredSettings.h"

#include "framework/Files.h"
#include "framework/Log.h"
#include "framework/PersistentData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PersistentData::SetFolder(folder.Path());
        StoredSettings::ResetForTests();
    }
    void TearDown() override {
        // A hook left in place would make the writes of later tests fail too.
        SetBeforeRenameHookForTests(nullptr);
        StoredSettings::ResetForTests();
        PersistentData::ResetForTests();
    }
    // What a new process would see.
    void Restart() { StoredSettings::ResetForTests(); }

    test::TempFolder folder;
};

TEST_F(StoredSettingsTest, ValuesSurviveARestart) {
    StoredSettings::SetInt("NBCOMPLETERUN", 3);
    StoredSettings::SetFloat("MusicVolume", 0.1f);
    StoredSettings::SetString("Culture", "ru");
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("NBCOMPLETERUN"), 3);
    EXPECT_EQ(StoredSettings::GetFloat("MusicVolume"), 0.1f);
    EXPECT_EQ(StoredSettings::GetString("Culture"), "ru");
}

TEST_F(StoredSettingsTest, MissingOrOtherTypedKeysGiveTheDefault) {
    StoredSettings::SetFloat("Windowed", 1.0f);
    // The key holds a float, so asking for an int gives the default 7 and not a converted 1.
    EXPECT_EQ(StoredSettings::GetInt("Windowed", 7), 7);
    EXPECT_EQ(StoredSettings::GetString("Windowed", "none"), "none");
    EXPECT_EQ(StoredSettings::GetFloat("Absent", 2.5f), 2.5f);
    EXPECT_TRUE(StoredSettings::Has("Windowed"));
    StoredSettings::DeleteKey("Windowed");
    Restart();
    EXPECT_FALSE(StoredSettings::Has("Windowed"));
}

TEST_F(StoredSettingsTest, CrashBetweenWriteAndRenameKeepsThePreviousFile) {
    StoredSettings::SetInt("AllowExploits", 1);
    // Returning false stops the write just before the new file would replace the old one, as a
    // crash there would.
    SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
    StoredSettings::SetInt("AllowExploits", 5);
    SetBeforeRenameHookForTests(nullptr);
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("AllowExploits"), 1);
}

TEST_F(StoredSettingsTest, UnreadableFileCountsAsEmpty) {
    ASSERT_TRUE(WriteFileAtomically(folder.Path() / "settings.json", "{ not json"));
    // The capture has to exist before the first Get, which is what reads the file and logs the
    // warning.
    ScopedLogCapture log;
    EXPECT_EQ(StoredSettings::GetInt("Resolution", 4), 4);
    EXPECT_TRUE(log.Contains(MessageLevel::Warning, "unreadable"));
    StoredSettings::SetInt("Resolution", 2);
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("Resolution"), 2);
}

} // namespace
} // namespace kestal::fw
