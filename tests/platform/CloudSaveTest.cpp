/*
 * Drives sign-in, the cloud read, saving and the choice of copy to load against a games service
 * that the tests steer with planted snapshot files and a JSON control text. A snapshot has to be
 * planted before SignedIn, because the cloud read runs in the frames that SignedIn steps through.
 * Save then writes a small game, and further frames let the commit's answer come back. Outcomes
 * are checked from the outside: in the SocialManager's texts and flags, the stored settings, the
 * snapshot files and the log.
 */
#include "content/json/SimpleJsonImporter.h"
#include "framework/Files.h"
#include "framework/StoredSettings.h"
#include "platform/social/GoogleSocialManager.h"
#include "platform/social/SocialCloudSaveStore.h"
#include "platform/social/SocialManager.h"
#include "saves/GameSaveManager.h"
#include "tests/platform/PlatformTest.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace kestal::test {
namespace {

using fw::StoredSettings;

// The marker and the stamp go into the JSON unescaped, so neither may hold a quote or a backslash.
std::string SaveText(const std::string& marker, const std::string& timestamp) {
    return "{\"metainfo\": {\"VERSIONNUMBER\": \"2026.12.a.1\"}, \"characterDetails\": {\"name\": \"" +
           marker + "\"}, \"elementStacks\": {}, \"timestamp\": \"" + timestamp + "\"}";
}

class CloudSaveTest : public PlatformTest {
protected:
    CloudSaveTest() : saves(nullptr, nullptr, std::make_shared<SocialCloudSaveStore>()) {}

    // Four frames are enough for sign-in and the read at the default latency. The checks are
    // EXPECTs because gtest's ASSERT macros need a function that returns void. processSaves must
    // be true even where the open or read was forced to fail, as CloudReadFailureTest signs in
    // through here too.
    SocialManager* SignedIn() {
        SocialManager* social = StartServices();
        social->StartConnection();
        Frames(4);
        EXPECT_TRUE(social->authenticated);
        EXPECT_TRUE(social->processSaves);
        return social;
    }

    // Saves a small active game to a slot, stepping the task once a frame
    // as the game scene does; the cloud's answers come in the frames after.
    void Save(int slot, const std::string& marker) {
        GameSaveManager::SaveTask task = saves.SaveActiveGame(
            [marker]() -> std::optional<SaveTree> {
                return SaveTree{{"metainfo", {{"VERSIONNUMBER", "2026.12.a.1"}}},
                                {"characterDetails", {{"name", marker}}},
                                {"elementStacks", SaveTree::object()}};
            },
            slot, false);
        std::optional<bool> result;
        // Ends at the first value the task yields. A task that yields none leaves result empty
        // after 10000 steps, at least ten seconds of sleep, and fails the check below instead of
        // hanging the run.
        for (int frame = 0; frame < 10000 && !result; ++frame) {
            if (task.Next() && task.Value())
                result = task.Value();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        ASSERT_EQ(result, true);
    }
    // Gives -1 when the metadata is missing or unreadable, which keeps that apart from 0, the
    // version of a snapshot that was opened but not yet committed.
    int SnapshotVersion() const {
        const auto meta = fw::ReadAllText(ServiceFolder() / "snapshots/KestalSaves.meta.json");
        const auto map = meta ? SimpleJsonImporter::Import(*meta, false) : std::nullopt;
        return map ? std::stoi(*map->Find("version")->AsString()) : -1;
    }
    std::string SnapshotDescription() const {
        const auto meta = fw::ReadAllText(ServiceFolder() / "snapshots/KestalSaves.meta.json");
        const auto map = meta ? SimpleJsonImporter::Import(*meta, false) : std::nullopt;
        return map ? *map->Find("description")->AsString() : "";
    }

    GameSaveManager saves;
};

TEST_F(CloudSaveTest, ASnapshotHoldingASaveIsTheCloudSaveAfterSignIn) {
    const std::string save = SaveText("cloud", "2026/03/01 12:00:00");
    PlantSnapshot("KestalSaves", save);
    EXPECT_FALSE(saves.DoesGameSaveExistCloud()) << "nothing before the read";

    SocialManager* social = SignedIn();
    EXPECT_EQ(social->ReadCloudSavedGame(), save);
    EXPECT_EQ(StoredSettings::GetInt(SocialManager::MUSTRELOADMENU), 1);
    EXPECT_TRUE(saves.DoesGameSaveExistCloud());
    EXPECT_TRUE(saves.IsSavedGameActiveCloud()) << "the menu offers Continue";
    EXPECT_TRUE(log.HasInfo("OpenSavedGame"));
}

TEST_F(CloudSaveTest, AnEmptySnapshotMeansNoCloudSave) {
    SocialManager* social = SignedIn();
    EXPECT_EQ(social->ReadCloudSavedGame(), "");
    EXPECT_EQ(StoredSettings::GetInt(SocialManager::MUSTRELOADMENU), 1);
    EXPECT_FALSE(saves.DoesGameSaveExistCloud());
}

struct ChoiceCase {
    const char* name;
    const char* local;
    const char* cloud;
    SaveSource chosen;
};

class CloudChoiceTest : public CloudSaveTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CloudChoiceTest, TheNewerCopyWinsTheLoad) {
    ASSERT_TRUE(fw::WriteFileAtomically(GameSaveManager::GetGameSaveLocation(0),
                                        SaveText("local", GetParam().local)));
    PlantSnapshot("KestalSaves", SaveText("cloud", GetParam().cloud));
    SignedIn();
    const std::optional<SaveCopy> chosen = saves.ChooseSaveToLoad(0);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Source, GetParam().chosen);
}

// A cloud copy has to be strictly newer to win: one second more is enough, and equal stamps keep
// the local file.
INSTANTIATE_TEST_SUITE_P(Stamps, CloudChoiceTest,
                         ::testing::ValuesIn(std::vector<ChoiceCase>{
                             {"NewerCloud", "2026/03/01 12:00:00", "2026/03/01 12:00:01", SaveSource::Cloud},
                             {"NewerLocal", "2026/03/02 09:00:00", "2026/03/01 12:00:00", SaveSource::Local},
                             {"TieKeepsLocal", "2026/03/01 12:00:00", "2026/03/01 12:00:00",
                              SaveSource::Local},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

struct ReadFailureCase {
    const char* name;
    const char* control;
    const char* error;
};

class CloudReadFailureTest : public CloudSaveTest, public ::testing::WithParamInterface<ReadFailureCase> {};

// The control text is set before signing in, so the forced status meets the first open or read.
// The cloud text stays empty and the reload flag is absent, not just 0, which tells a failed read
// from an empty snapshot.
TEST_P(CloudReadFailureTest, StartUpProceedsWithTheCloudTextUnchanged) {
    PlantSnapshot("KestalSaves", SaveText("cloud", "2026/03/01 12:00:00"));
    Control(GetParam().control);
    SocialManager* social = SignedIn();
    EXPECT_TRUE(log.HasError(GetParam().error));
    EXPECT_EQ(social->ReadCloudSavedGame(), "");
    EXPECT_FALSE(StoredSettings::Has(SocialManager::MUSTRELOADMENU));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CloudReadFailureTest,
    ::testing::ValuesIn(std::vector<ReadFailureCase>{
        {"OpenFails", R"({"openStatus": "TimeoutError"})", "Cloud failed : TimeoutError"},
        {"ReadFails", R"({"readStatus": "InternalError"})", "Cloud save load read failed : InternalError"},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

// The committed bytes must equal the local file's. The version goes from 0 to 1 with the first
// save and to 2 with the next, so a second save in the same session commits again.
TEST_F(CloudSaveTest, EverySaveOfSlotZeroIsCommittedWithItsDescription) {
    SignedIn();
    Save(0, "first");
    Frames(3);
    EXPECT_EQ(SnapshotBytes(), fw::ReadAllText(GameSaveManager::GetGameSaveLocation(0)));
    EXPECT_EQ(SnapshotVersion(), 1);
    EXPECT_TRUE(SnapshotDescription().starts_with("Saved game at 20")) << SnapshotDescription();
    EXPECT_TRUE(log.HasInfo("Cloud save successfully written : Saved game at "));

    Save(0, "second");
    Frames(3);
    EXPECT_EQ(SnapshotVersion(), 2);
    EXPECT_NE(SnapshotBytes()->find("second"), std::string::npos);
}

// Version 0 with empty bytes is what sign-in's own open leaves behind, so slot 2 committed
// nothing.
TEST_F(CloudSaveTest, ADebugSlotNeverTouchesTheSnapshot) {
    SocialManager* social = SignedIn();
    Save(2, "test slot");
    Frames(3);
    EXPECT_EQ(SnapshotVersion(), 0);
    EXPECT_EQ(SnapshotBytes(), "");
    EXPECT_EQ(social->kestalSaves, "");
}

TEST_F(CloudSaveTest, DeletingTheSaveEmptiesTheSnapshot) {
    SignedIn();
    Save(0, "doomed");
    Frames(3);
    saves.DeleteCurrentSave();
    Frames(3);
    EXPECT_EQ(SnapshotBytes(), "");
    EXPECT_FALSE(saves.DoesGameSaveExistCloud());
}

TEST_F(CloudSaveTest, AFailedCommitIsLoggedByItsStatus) {
    SignedIn();
    // Set after sign-in, so that the open and read succeed and the commit alone fails. Save still
    // checks for a true result: a cloud failure must not fail the save.
    Control(R"({"commitStatus": "AuthenticationError"})");
    Save(0, "kept locally");
    Frames(3);
    EXPECT_TRUE(log.HasError(" Cloud save write failed : AuthenticationError"));
    EXPECT_EQ(SnapshotBytes(), "");
}

// The switch is set before the services start. StartConnection must then begin no sign-in, and the
// saved text shows up in kestalSaves without becoming the cloud save that is read or being queued
// in cloudSavePending.
TEST_F(CloudSaveTest, WithSignInSwitchedOffASaveStaysInThisRunOnly) {
    StoredSettings::SetInt(SocialManager::CONNECTIONDISABLED, 1);
    SocialManager* social = StartServices();
    social->StartConnection();
    Save(0, "offline");
    EXPECT_NE(social->kestalSaves.find("offline"), std::string::npos);
    EXPECT_EQ(social->ReadCloudSavedGame(), "");
    EXPECT_FALSE(social->processAuthentication);
    EXPECT_EQ(social->cloudSavePending, "");
}

// The first sign-in of a run writes the pending text before any snapshot is
// open, so it is dropped and the read brings the snapshot's older text; the
// local file keeps the newer save, which wins the load by its stamp.
TEST_F(CloudSaveTest, ASaveBeforeTheFirstSignInIsPendingAndTheLocalFileKeepsIt) {
    const std::string older = SaveText("older", "2020/01/01 00:00:00");
    PlantSnapshot("KestalSaves", older);
    // Holds the sign-in's answer back long enough for the pending text to be seen after Save
    // returns.
    Control(R"({"latencyFrames": 10})");
    SocialManager* social = StartServices();
    Save(0, "newer");
    EXPECT_NE(social->cloudSavePending.find("newer"), std::string::npos);
    EXPECT_TRUE(social->processAuthentication) << "the save started a sign-in";
    // Sign-in, open and read answer one after another, ten frames each, so 40 frames cover the 30
    // needed with some to spare.
    Frames(40);
    EXPECT_TRUE(social->authenticated);
    EXPECT_EQ(social->cloudSavePending, "");
    EXPECT_EQ(SnapshotBytes(), older);
    EXPECT_EQ(social->ReadCloudSavedGame(), older);
    EXPECT_EQ(saves.ChooseSaveToLoad(0)->Source, SaveSource::Local);
}

struct UntrustedCase {
    const char* name;
    std::string bytes;
    const char* error;
    bool readCounts;
};

class UntrustedSnapshotTest : public CloudSaveTest, public ::testing::WithParamInterface<UntrustedCase> {};

TEST_P(UntrustedSnapshotTest, IsNotTakenAsTheCloudSave) {
    PlantSnapshot("KestalSaves", GetParam().bytes);
    SocialManager* social = SignedIn();
    EXPECT_TRUE(log.HasError(GetParam().error));
    EXPECT_EQ(social->ReadCloudSavedGame(), "");
    EXPECT_EQ(StoredSettings::Has(SocialManager::MUSTRELOADMENU), GetParam().readCounts);
}

// The bytes 0xFF and 0xFE cannot occur in UTF-8, so the first text is read but not converted. The
// second is a single byte over the limit and is turned down as a failed read, leaving the flag
// unset.
INSTANTIATE_TEST_SUITE_P(
    Texts, UntrustedSnapshotTest,
    ::testing::ValuesIn(std::vector<UntrustedCase>{
        {"NotUtf8", "{\"name\": \"\xff\xfe\"}", "Saved Game Write: convert exception", true},
        {"TooLarge", std::string(GoogleSocialManager::MaxSnapshotBytes + 1, ' '), "is over the limit", false},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

// The other device's copy is a day older but has a playtime of 500 against 10, so it wins by
// playtime where a choice by date would have kept "here".
TEST_F(CloudSaveTest, TheReadAfterSignInKeepsTheCopyPlayedLongest) {
    PlantSnapshot("KestalSaves", SaveText("here", "2026/03/02 00:00:00"), "2026/03/02 00:00:00", 10);
    PlantSnapshot("KestalSaves.conflict", SaveText("there", "2026/03/01 00:00:00"), "2026/03/01 00:00:00",
                  500);
    SocialManager* social = SignedIn();
    EXPECT_NE(social->ReadCloudSavedGame().find("there"), std::string::npos);
    EXPECT_TRUE(log.HasInfo("UseLongestPlaytime kept the other device's copy"));
}

} // namespace
} // namespace kestal::test
