/*
 * Tests the local games service directly, without the social layer: sign-in, achievement reports,
 * snapshots with their conflict copies, and the rating dialog. The service answers through
 * callbacks on later frames, so Open, Read and Commit each send a request, run one frame and hand
 * back the answer. A snapshot is opened first, and the metadata this returns is the handle for
 * reading and for one commit. Control replaces the service's settings, and Restart stands in for a
 * new process working on the same folder.
 */
#include "platform/service/LocalGamesService.h"

#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "platform/service/AchievementsScreen.h"
#include "platform/service/RatingDialog.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>
#include <optional>

namespace kestal::test {
namespace {

class LocalGamesServiceTest : public PlatformTest {
protected:
    // Opens the snapshot and waits for the answer.
    SnapshotMetadata Open(std::string_view name, ConflictPolicy policy = ConflictPolicy::MostRecentlySaved,
                          GamesServiceStatus expected = GamesServiceStatus::Success) {
        // The callback writes to this local by reference, so the answer has to come within the one
        // frame below. The three helpers therefore fit the default latency, not a longer one.
        std::optional<std::pair<GamesServiceStatus, SnapshotMetadata>> answer;
        service->OpenSnapshot(name, policy, [&](GamesServiceStatus status, const SnapshotMetadata& snapshot) {
            answer.emplace(status, snapshot);
        });
        Frames(1);
        EXPECT_TRUE(answer);
        EXPECT_EQ(answer ? answer->first : GamesServiceStatus::InternalError, expected);
        return answer ? answer->second : SnapshotMetadata{};
    }
    std::pair<GamesServiceStatus, std::string> Read(const SnapshotMetadata& snapshot) {
        // Stays in place if no answer comes, so a lost callback can be told from a real
        // InternalError by its text.
        std::pair<GamesServiceStatus, std::string> result{GamesServiceStatus::InternalError, "unanswered"};
        service->ReadSnapshot(snapshot, [&](GamesServiceStatus status, const std::string& bytes) {
            result = {status, bytes};
        });
        Frames(1);
        return result;
    }
    std::pair<GamesServiceStatus, SnapshotMetadata> Commit(const SnapshotMetadata& snapshot,
                                                           std::string bytes) {
        std::pair<GamesServiceStatus, SnapshotMetadata> result{GamesServiceStatus::InternalError, {}};
        service->CommitSnapshot(snapshot, "a description", std::move(bytes),
                                [&](GamesServiceStatus status, const SnapshotMetadata& written) {
                                    result = {status, written};
                                });
        Frames(1);
        return result;
    }
    std::filesystem::path Snapshots() const { return ServiceFolder() / "snapshots"; }
};

struct SignInCase {
    const char* name;
    const char* control;
    // The callback's result, kept apart from signedIn because sign-in can report success and still
    // leave no user signed in.
    bool answer;
    bool signedIn;
};

class LocalSignInTest : public LocalGamesServiceTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(LocalSignInTest, AnswersOnALaterFrameNeverInsideTheCall) {
    Control(GetParam().control);
    std::optional<bool> answer;
    service->Authenticate([&](bool success) { answer = success; });
    EXPECT_FALSE(answer) << "answered inside the call";
    EXPECT_FALSE(service->IsSignedIn());
    Frames(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, GetParam().answer);
    EXPECT_EQ(service->IsSignedIn(), GetParam().signedIn);
}

// Being offline beats the sign-in knob: "network": false fails even with "signIn": "succeed".
INSTANTIATE_TEST_SUITE_P(
    Knobs, LocalSignInTest,
    ::testing::ValuesIn(std::vector<SignInCase>{
        {"NoControlFileSucceeds", "{}", true, true},
        {"Refused", R"({"signIn": "fail"})", false, false},
        {"OfflineFailsWhateverTheKnob", R"({"signIn": "succeed", "network": false})", false, false},
        {"SuccessWithoutASignedInUser", R"({"signedInAfterSuccess": false})", true, false},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

// With a latency of 3, two frames bring nothing and the third brings both answers, so requests
// made in the same frame wait side by side and not in turn.
TEST_F(LocalGamesServiceTest, LatencyHoldsEveryAnswerBackAndNeverAnswersNothing) {
    Control(R"({"latencyFrames": 3})");
    int answers = 0;
    service->Authenticate([&](bool) { ++answers; });
    service->ReportProgress("A_CULT_ONYX", 100, [&](bool) { ++answers; });
    Frames(2);
    EXPECT_EQ(answers, 0);
    Frames(1);
    EXPECT_EQ(answers, 2);

    // A sign-in set to "never" is dropped, not parked: nothing is left pending after 1000 frames.
    Control(R"({"signIn": "never"})");
    service->Authenticate([&](bool) { ++answers; });
    Frames(1000);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(service->PendingAnswers(), 0u);
}

// The control text changes between the reports while no frame runs, and the answers still come out
// as true, false, false, true. The outcome is therefore settled when the report is made, and just
// the answer waits for the frame.
TEST_F(LocalGamesServiceTest, ReportsAreLoggedAndOnlyAcceptedOnesKept) {
    service->Authenticate([](bool) {});
    Frames(1);
    std::vector<bool> answers;
    service->ReportProgress("A_CULT_ONYX", 100, [&](bool ok) { answers.push_back(ok); });
    Control(R"({"reportResult": "fail"})");
    service->ReportProgress("A_CULT_JADE", 100, [&](bool ok) { answers.push_back(ok); });
    Control(R"({"network": false})");
    EXPECT_FALSE(service->IsNetworkReachable());
    service->ReportProgress("A_CULT_COBALT", 100, [&](bool ok) { answers.push_back(ok); });
    Control("{}");
    // Progress 0 is accepted and logged as a fourth report, but the record keeps the 100 from the
    // first, because recorded progress may not go down.
    service->ReportProgress("A_CULT_ONYX", 0, [&](bool ok) { answers.push_back(ok); });
    Frames(1);

    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, true}));
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[1].id, "A_CULT_JADE");
    EXPECT_FALSE(reports[1].accepted);
    const auto entries = LocalAchievementRecord(ServiceFolder()).Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "A_CULT_ONYX");
    EXPECT_EQ(entries[0].progress, 100) << "an unlock is never taken back";
    EXPECT_FALSE(entries[0].unlocked.empty());
}

TEST_F(LocalGamesServiceTest, ASnapshotKeepsItsBytesAndDescriptionForTheNextProcess) {
    const SnapshotMetadata fresh = Open("KestalSaves");
    EXPECT_EQ(fresh.version, 0);
    EXPECT_EQ(Read(fresh), std::make_pair(GamesServiceStatus::Success, std::string()));

    // The two-byte UTF-8 letters show, once read back after the restart, that the bytes are stored
    // unchanged.
    const auto [status, written] = Commit(fresh, "{\"save\": \"\xc3\xa9t\xc3\xa9\"}");
    EXPECT_EQ(status, GamesServiceStatus::Success);
    EXPECT_EQ(written.version, 1);
    EXPECT_EQ(written.description, "a description");
    EXPECT_EQ(Commit(fresh, "again").first, GamesServiceStatus::BadInputError) << "a commit uses its open up";

    Restart();
    const SnapshotMetadata reopened = Open("KestalSaves");
    EXPECT_EQ(reopened.description, "a description");
    EXPECT_EQ(reopened.version, 1);
    EXPECT_EQ(Read(reopened).second, "{\"save\": \"\xc3\xa9t\xc3\xa9\"}");
    // The old handle belongs to an open that the new process knows nothing of, even though the
    // snapshot itself still exists.
    EXPECT_EQ(Read(fresh).first, GamesServiceStatus::BadInputError) << "a handle of another process";
}

// The snapshot is opened before the failures are forced, as Read and Commit need its handle. The
// file stays empty, so the forced commit wrote nothing.
TEST_F(LocalGamesServiceTest, ForcedStatusesAnswerInsteadOfTheSnapshot) {
    const SnapshotMetadata open = Open("KestalSaves");
    Control(R"({"readStatus": "InternalError", "commitStatus": "TimeoutError"})");
    EXPECT_EQ(Read(open).first, GamesServiceStatus::InternalError);
    EXPECT_EQ(Commit(open, "lost").first, GamesServiceStatus::TimeoutError);
    Control(R"({"openStatus": "AuthenticationError"})");
    Open("KestalSaves", ConflictPolicy::MostRecentlySaved, GamesServiceStatus::AuthenticationError);
    EXPECT_EQ(fw::ReadAllText(Snapshots() / "KestalSaves.data"), "");
}

// The last name would collide with the file that holds the other device's copy. The snapshots
// folder must not exist afterwards, so names are refused before anything is created.
TEST_F(LocalGamesServiceTest, ANameThatCouldLeaveTheFolderIsRefused) {
    for (const char* name : {"../escape", "", "a/b", "KestalSaves.conflict"})
        Open(name, ConflictPolicy::MostRecentlySaved, GamesServiceStatus::BadInputError);
    EXPECT_FALSE(std::filesystem::exists(ServiceFolder() / "escape.data"));
    EXPECT_FALSE(std::filesystem::exists(Snapshots()));
}

// Leftover temporary files carry the final name plus ".tmp", as if a write had stopped halfway.
// Opening has to take the version and bytes from the complete files beside them.
TEST_F(LocalGamesServiceTest, AStaleTemporaryFileIsNeverRead) {
    PlantSnapshot("KestalSaves", "the save", "2026/01/02 10:00:00", 0);
    ASSERT_TRUE(fw::WriteFileAtomically(Snapshots() / "KestalSaves.data.tmp", "half a save"));
    ASSERT_TRUE(fw::WriteFileAtomically(Snapshots() / "KestalSaves.meta.json.tmp", "{broken"));
    const SnapshotMetadata open = Open("KestalSaves");
    EXPECT_EQ(open.version, 4);
    EXPECT_EQ(Read(open).second, "the save");
}

// Each knob falls back by itself. "soon" leaves the latency at its default, so the sign-in answer
// is there after one frame, and it is the forced failure.
TEST_F(LocalGamesServiceTest, AnUnreadableKnobKeepsItsDefaultWithAWarning) {
    Control(R"({"network": "perhaps", "latencyFrames": "soon", "signIn": "fail"})");
    EXPECT_TRUE(service->IsNetworkReachable());
    EXPECT_TRUE(log.HasWarning("\"network\""));
    EXPECT_TRUE(log.HasWarning("\"latencyFrames\""));
    std::optional<bool> answer;
    service->Authenticate([&](bool ok) { answer = ok; });
    Frames(1);
    EXPECT_EQ(answer, false) << "the readable knobs still hold";
}

struct ConflictCase {
    const char* name;
    ConflictPolicy policy;
    const char* ownModified;
    double ownPlaytime;
    const char* otherModified;
    double otherPlaytime;
    bool keepsOther;
};

class LocalConflictTest : public LocalGamesServiceTest, public ::testing::WithParamInterface<ConflictCase> {};

// After the first open the conflict files are gone, so the second open can give the same text just
// because the winner was stored as the snapshot itself.
TEST_P(LocalConflictTest, ThePolicyChoosesTheCopyAndTheOtherIsDiscarded) {
    const ConflictCase& conflict = GetParam();
    PlantSnapshot("KestalSaves", "this device", conflict.ownModified, conflict.ownPlaytime);
    PlantSnapshot("KestalSaves.conflict", "other device", conflict.otherModified, conflict.otherPlaytime);
    const SnapshotMetadata open = Open("KestalSaves", conflict.policy);
    EXPECT_EQ(Read(open).second, conflict.keepsOther ? "other device" : "this device");
    EXPECT_FALSE(fw::FileExists(Snapshots() / "KestalSaves.conflict.data"));
    EXPECT_FALSE(fw::FileExists(Snapshots() / "KestalSaves.conflict.meta.json"));
    EXPECT_TRUE(log.HasInfo(std::string(PolicyName(conflict.policy)) + " kept the "));
    EXPECT_EQ(Read(Open("KestalSaves", conflict.policy)).second,
              conflict.keepsOther ? "other device" : "this device")
        << "the choice is made once";
}

// LongestPlaytime compares playtime first, 90 against 10 beating a month's difference in date, and
// turns to the dates when it is equal: 0 against 0 goes to the copy one second later.
// MostRecentlySaved goes by date even when the playtime says otherwise. A date that cannot be
// read, such as "yesterday", loses to a readable one.
INSTANTIATE_TEST_SUITE_P(Policies, LocalConflictTest,
                         ::testing::ValuesIn(std::vector<ConflictCase>{
                             {"LongerPlaytimeWinsThoughOlder", ConflictPolicy::LongestPlaytime,
                              "2026/05/01 12:00:00", 10, "2026/04/01 12:00:00", 90, true},
                             {"ShorterPlaytimeLosesThoughNewer", ConflictPolicy::LongestPlaytime,
                              "2026/04/01 12:00:00", 90, "2026/05/01 12:00:00", 10, false},
                             {"EqualPlaytimeFallsBackToTheLaterSave", ConflictPolicy::LongestPlaytime,
                              "2026/04/01 12:00:00", 0, "2026/04/01 12:00:01", 0, true},
                             {"LaterSaveWinsThoughShorter", ConflictPolicy::MostRecentlySaved,
                              "2026/04/01 12:00:00", 90, "2026/05/01 12:00:00", 10, true},
                             {"EarlierSaveLoses", ConflictPolicy::MostRecentlySaved, "2026/05/01 12:00:00", 0,
                              "2026/04/01 12:00:00", 0, false},
                             {"AnUnreadableTimeCountsAsTheOldest", ConflictPolicy::MostRecentlySaved,
                              "2026/05/01 12:00:00", 0, "yesterday", 0, false},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Two activations in one run count as one app start; Restart begins the next run and makes it 2.
TEST_F(LocalGamesServiceTest, TheRatingDialogCountsAppStartsAndRemembersItsAnswer) {
    service->Activate(false);
    service->Activate(false);
    EXPECT_EQ(service->RatingAppStarts(), 1) << "one start per run";
    Restart();
    service->Activate(false);
    EXPECT_EQ(service->RatingAppStarts(), 2);

    struct Step {
        RatingAnswer answer;
        bool askedAgain;
    };
    // Postpone comes first because a rejection is remembered across restarts and would leave no
    // dialog for a later step.
    for (const Step step : {Step{RatingAnswer::Postpone, true}, Step{RatingAnswer::Reject, false}}) {
        service->ShowRatingDialog({"title", "message", "rate", "later", "never"});
        RatingDialog* dialog = RatingDialog::Current();
        ASSERT_NE(dialog, nullptr);
        dialog->Answer(step.answer);
        Frames(1);
        EXPECT_EQ(RatingDialog::Current(), nullptr);
        Restart();
        service->ShowRatingDialog({"title", "message", "rate", "later", "never"});
        EXPECT_EQ(RatingDialog::Current() != nullptr, step.askedAgain);
        // Reached with a dialog after the postponed step. It must go before the next step shows a
        // fresh one.
        if (RatingDialog* again = RatingDialog::Current())
            again->Owner().DestroyNow();
    }
}

} // namespace
} // namespace kestal::test
