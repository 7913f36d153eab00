/*
 * Tests SocialManager against the local games service: sign-in, the cache of achievements, the
 * rating prompt, the quit question and the loss of the network. The service answers in later
 * frames, so a test makes a call, runs a counted number of frames and then looks at the manager's
 * flags, the stored cache, the service's reports or the log. Control changes how the service
 * behaves, also in the middle of a test. The cache lives in the stored settings and outlives
 * Restart, while the manager does not and has to be started again.
 */
#include "platform/social/SocialManager.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Application.h"
#include "framework/Assets.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/StoredSettings.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "platform/service/AchievementsScreen.h"
#include "platform/service/RatingDialog.h"
#include "platform/social/PopUp.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

using fw::StoredSettings;

// The helpers read the cache from the stored settings and not from the manager, so they see
// exactly what a later session would find.
class SocialManagerTest : public PlatformTest {
protected:
    // Started as the logo scene starts it, and run until sign-in and the
    // first cloud read have settled.
    SocialManager* SignedIn() {
        SocialManager* social = StartServices();
        social->StartConnection();
        // Sign-in takes one frame and the cloud read is over two frames later, as the first test
        // below shows, so four are enough for both.
        Frames(4);
        EXPECT_TRUE(social->authenticated);
        return social;
    }
    std::optional<ListAchievements> StoredCache() const {
        return ListAchievements::Parse(StoredSettings::GetString(SocialManager::ACHIEVEMENTSSAVED));
    }
    // Find points into the local cache, which ends with this call, so the entry is copied out. The
    // result is empty both when the cache can't be parsed and when the key isn't in it.
    std::optional<Achievement> Stored(std::string_view key) const {
        std::optional<ListAchievements> cache = StoredCache();
        const Achievement* entry = cache ? cache->Find(key) : nullptr;
        return entry ? std::optional<Achievement>(*entry) : std::nullopt;
    }
    // Refused reports are listed as well, since the accepted flag is not looked at; a retry
    // therefore shows up as a second id.
    std::vector<std::string> SentIds() const {
        std::vector<std::string> ids;
        for (const Report& report : Reports())
            ids.push_back(report.id);
        return ids;
    }
};

TEST_F(SocialManagerTest, SignInIsUnderWayUntilALaterFrameThenTheCloudIsRead) {
    SocialManager* social = StartServices();
    social->StartConnection();
    EXPECT_TRUE(social->processAuthentication);
    EXPECT_FALSE(social->authenticated);
    Frames(1);
    EXPECT_TRUE(social->authenticated);
    EXPECT_FALSE(social->processAuthentication);
    // This flag runs the other way round from processAuthentication: it is false while the read is
    // under way and turns true when it has ended.
    EXPECT_FALSE(social->processSaves) << "the cloud read is still under way";
    EXPECT_TRUE(log.HasInfo("Authenticated, checking achievements"));
    Frames(2);
    EXPECT_TRUE(social->processSaves);
}

TEST_F(SocialManagerTest, ASignInThatNeverAnswersTimesOutAfterThirtySecondsOfRealTime) {
    Control(R"({"signIn": "never"})");
    SocialManager* social = StartServices();
    social->StartConnection();
    // Frames of one second each: after 29 the limit of thirty is not reached, and two more bring
    // the wait to 31.
    Frames(29, 1.0);
    EXPECT_TRUE(social->processAuthentication);
    Frames(2, 1.0);
    EXPECT_FALSE(social->processAuthentication);
    EXPECT_FALSE(social->authenticated);
    EXPECT_TRUE(social->connectionDisabled);
    EXPECT_EQ(StoredSettings::GetInt(SocialManager::CONNECTIONDISABLED), 1);
    EXPECT_TRUE(log.HasError("AuthenticationTimeout"));
}

TEST_F(SocialManagerTest, AnAnswerAfterTheTimeoutIsIgnored) {
    // At one second a frame the timeout falls near frame 30 and the answer at frame 40, so the 45
    // frames below cover both.
    Control(R"({"latencyFrames": 40})");
    SocialManager* social = StartServices();
    social->StartConnection();
    Frames(45, 1.0);
    EXPECT_FALSE(social->authenticated);
    EXPECT_TRUE(social->connectionDisabled);
    EXPECT_TRUE(log.HasWarning("answered after it was given up"));
}

TEST_F(SocialManagerTest, ARefusalIsRememberedAndTheSignInButtonAsksAgain) {
    Control(R"({"signIn": "fail"})");
    SocialManager* social = StartServices();
    social->StartConnection();
    Frames(1);
    EXPECT_TRUE(social->connectionDisabled);
    EXPECT_EQ(StoredSettings::GetInt(SocialManager::CONNECTIONDISABLED), 1);
    EXPECT_TRUE(log.HasError("Failed to authenticate"));
    // The player is not signed in, so this one is only cached. It is the report that goes out
    // after the button is used further down.
    social->ReportAchievement("A_CULT_ONYX", 100);

    Restart();
    // Control replaces the whole file, so an empty object takes back the refusal.
    Control("{}");
    social = StartServices();
    social->StartConnection();
    EXPECT_FALSE(social->processAuthentication) << "the next start makes no attempt";
    // The flag alone would not show that the service was left alone; no pending answer does.
    EXPECT_EQ(service->PendingAnswers(), 0u);

    social->ToggleConnectionGP();
    EXPECT_EQ(StoredSettings::GetInt(SocialManager::CONNECTIONDISABLED), 0);
    EXPECT_FALSE(social->connectionDisabled);
    // One frame brings the sign-in, which sends the cached report, and the next brings that
    // report's answer.
    Frames(2);
    EXPECT_TRUE(social->authenticated);
    EXPECT_EQ(SentIds(), std::vector<std::string>{"A_CULT_ONYX"});
    EXPECT_TRUE(Stored("A_CULT_ONYX")->reported);
}

TEST_F(SocialManagerTest, OfflineAchievementsAreCachedOnceSurviveARestartAndAreReportedAtSignIn) {
    Control(R"({"network": false})");
    SocialManager* social = StartServices();
    social->StartConnection();
    social->ReportAchievement("A_CULT_ONYX", 100);
    // The same id again must update its entry instead of adding another, which the count of one
    // below checks.
    social->ReportAchievement("A_CULT_ONYX", 100);
    ASSERT_TRUE(Stored("A_CULT_ONYX"));
    EXPECT_EQ(Stored("A_CULT_ONYX")->progress, 100);
    EXPECT_FALSE(Stored("A_CULT_ONYX")->reported);
    EXPECT_EQ(StoredCache()->achievements.size(), 1u);

    // A later session caches another one before it signs in: the earlier
    // session's entry must still be there.
    Restart();
    social = StartServices();
    social->StartConnection();
    social->ReportAchievement("A_ENDING_ARREST", 100);
    EXPECT_TRUE(Stored("A_CULT_ONYX"));
    EXPECT_EQ(Reports().size(), 0u);

    Restart();
    Control("{}");
    social = SignedIn();
    // The entries of both sessions go out in the order in which they were cached.
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"A_CULT_ONYX", "A_ENDING_ARREST"}));
    EXPECT_TRUE(Stored("A_CULT_ONYX")->reported);
    EXPECT_TRUE(Stored("A_ENDING_ARREST")->reported);
    EXPECT_TRUE(log.HasInfo("Successfully reported achievement progress"));

    Restart();
    SignedIn();
    // The report file outlives Restart, so the two from the sign-in before are still counted; a
    // resend would make it more.
    EXPECT_EQ(Reports().size(), 2u) << "a reported achievement is not sent again";
}

TEST_F(SocialManagerTest, AFailedReportStaysCachedAndIsRetriedAtTheNextSignIn) {
    // Sign-in still succeeds with this setting; just the reports are refused.
    Control(R"({"reportResult": "fail"})");
    SocialManager* social = SignedIn();
    social->ReportAchievement("A_CULT_JADE", 100);
    Frames(1);
    EXPECT_TRUE(log.HasError("Failed to report achievement"));
    EXPECT_FALSE(Stored("A_CULT_JADE")->reported);

    Restart();
    Control("{}");
    SignedIn();
    // The file holds the refused attempt at index 0 and the retry at index 1.
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_TRUE(Reports()[1].accepted);
    EXPECT_TRUE(Stored("A_CULT_JADE")->reported);
}

TEST_F(SocialManagerTest, AnIdWithoutAServiceIdIsNeverSentAndTheFlushGoesOn) {
    const std::filesystem::path resources = folder / "resources";
    // The table is wrong in both directions: it lacks A_CULT_RUSSET, which the game has, and names
    // A_NOT_OURS, which the game lacks.
    ASSERT_TRUE(
        fw::WriteFileAtomically(folder / "ids.json", R"({"A_CULT_ONYX": "svc.onyx", "A_NOT_OURS": "x"})"));
    std::filesystem::create_directories(resources / "jsonFiles/platform");
    std::filesystem::rename(folder / "ids.json", resources / "jsonFiles/platform/achievement_ids.json");
    // The root has to change before StartServices, because the id table is checked when the
    // manager starts, as the warning below shows.
    fw::Assets::SetRoot(resources);

    Control(R"({"network": false})");
    SocialManager* social = StartServices();
    EXPECT_TRUE(log.HasWarning("\"A_NOT_OURS\" is not an achievement of the game"));
    // Cached first, so the flush meets the id it can't send before the one it can. Stopping there
    // would leave A_CULT_ONYX unsent.
    social->ReportAchievement("A_CULT_RUSSET", 100);
    social->ReportAchievement("A_CULT_ONYX", 100);
    Control("{}");
    social->Connect();
    Frames(2);

    EXPECT_EQ(SentIds(), std::vector<std::string>{"svc.onyx"}) << "sent by the service's own id";
    EXPECT_FALSE(Stored("A_CULT_RUSSET")->reported);
    EXPECT_TRUE(Stored("A_CULT_ONYX")->reported);
    EXPECT_TRUE(log.HasWarning("A_CULT_RUSSET has no id on the games service"));
}

TEST_F(SocialManagerTest, TheLatestValueWinsOverAnOfflineReset) {
    Control(R"({"network": false})");
    SocialManager* social = StartServices();
    // The reset to 0 and the 100 share one entry, so a single report with the later value is sent
    // at sign-in.
    social->ReportAchievement("A_CULT_COBALT", 0);
    social->ReportAchievement("A_CULT_COBALT", 100);
    EXPECT_EQ(Stored("A_CULT_COBALT")->progress, 100);

    Control("{}");
    social->Connect();
    Frames(2);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].progress, 100);
}

TEST_F(SocialManagerTest, AnAcceptedOlderValueLeavesANewerOneWaiting) {
    Control(R"({"latencyFrames": 2})");
    SocialManager* social = StartServices();
    social->Connect();
    Frames(2);
    ASSERT_TRUE(social->authenticated);
    social->ReportAchievement("A_CULT_AMBER", 100);
    // Switched between the two calls, so that the 100 is accepted and the reset to 0 is refused.
    Control(R"({"latencyFrames": 2, "reportResult": "fail"})");
    social->ReportAchievement("A_CULT_AMBER", 0);
    Frames(3);
    EXPECT_EQ(Stored("A_CULT_AMBER")->progress, 0);
    // When the answer for 100 arrives, the entry already holds 0. Marking it as reported on that
    // answer would lose the reset.
    EXPECT_FALSE(Stored("A_CULT_AMBER")->reported) << "the reset was not accepted, so it is sent again later";
}

TEST_F(SocialManagerTest, AnswersAreHandledByTheManagerAliveWhenTheyArrive) {
    Control(R"({"latencyFrames": 3})");
    SocialManager* social = StartServices();
    social->Connect();
    Frames(3);
    social->ReportAchievement("A_CULT_UMBER", 100);
    // The report is still unanswered at this point, so its answer has to reach the manager started
    // next and must not touch the destroyed one.
    social->Owner().DestroyNow();
    social = StartServices();
    social->StartConnection();
    Frames(1);
    EXPECT_TRUE(Stored("A_CULT_UMBER")) << "the report's answer arrives now";
    // Four frames in all since the report and since the new sign-in, one more than the latency of
    // three.
    Frames(3);
    EXPECT_TRUE(Stored("A_CULT_UMBER")->reported);
    EXPECT_TRUE(social->authenticated) << "the new manager's own sign-in";
}

TEST_F(SocialManagerTest, AnUnreadableStoredCacheCountsAsEmpty) {
    // The JSON is cut off in the middle of the list. It is stored before the manager starts, which
    // is when the cache is read.
    StoredSettings::SetString(SocialManager::ACHIEVEMENTSSAVED, "{\"achievements\": [");
    SocialManager* social = StartServices();
    EXPECT_TRUE(log.HasWarning("achievement cache is unreadable"));
    social->ReportAchievement("A_CULT_IVORY", 100);
    EXPECT_EQ(StoredCache()->achievements.size(), 1u);
}

struct RatingCase {
    const char* name;
    const char* from;
    // Empty means that the setting was never written, which is a different case from a stored 0.
    std::optional<int> completeRuns;
    int appStarts;
    bool shown;
};

class RatingPromptTest : public SocialManagerTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingPromptTest, ShownOnlyAfterEnoughRunsAndStarts) {
    const RatingCase& rating = GetParam();
    if (rating.completeRuns)
        StoredSettings::SetInt(SocialManager::NBCOMPLETERUN, *rating.completeRuns);
    std::filesystem::create_directories(ServiceFolder());
    // The service counts this run's start itself.
    ASSERT_TRUE(fw::WriteFileAtomically(ServiceFolder() / "rating.json",
                                        "{\"appStarts\": " + std::to_string(rating.appStarts - 1) + "}"));
    SocialManager* social = StartServices();
    social->ShowRatingPrompt(rating.from);
    EXPECT_EQ(RatingDialog::Current() != nullptr, rating.shown);
}

// From the menu the prompt needs one finished run and three starts: 1 and 2 is too few, 1 and 3 is
// enough. From a new game the runs decide: two are enough at the first start, while one is too few
// even after nine. Another place shows nothing, whatever the counts.
INSTANTIATE_TEST_SUITE_P(Counts, RatingPromptTest,
                         ::testing::ValuesIn(std::vector<RatingCase>{
                             {"MenuBeforeAnyRun", "Menu", std::nullopt, 5, false},
                             {"MenuAfterNoFinishedRun", "Menu", 0, 5, false},
                             {"MenuAfterARunButTwoStarts", "Menu", 1, 2, false},
                             {"MenuAfterARunAndThreeStarts", "Menu", 1, 3, true},
                             {"NewGameAfterOneRun", "NewGame", 1, 9, false},
                             {"NewGameAfterTwoRuns", "NewGame", 2, 1, true},
                             {"AnyOtherPlace", "Settings", 5, 9, false},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(SocialManagerTest, TheRatingPromptCarriesTheTextsOfTheCurrentCulture) {
    LanguageTable::LoadCulture("ru");
    fw::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    LanguageManager::SetLanguage("ru");
    SocialManager* social = StartServices();
    EXPECT_EQ(social->rateRate, LanguageTable::GetOrEmpty("UI_RATE_NOW"));
    // Compared with the words themselves, because a key missing from the table would leave both
    // sides of the check above empty and equal.
    EXPECT_EQ(social->rateTitle, "Нравится Kestal?");
}

TEST_F(SocialManagerTest, BackOpensThenClosesTheQuitQuestionAndYesQuits) {
    SocialManager* social = StartServices();
    social->BackPressed();
    PopUp* question = social->QuitQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->TextMain->GetText(), LanguageTable::GetOrEmpty("UI_QUIT_QUESTION"));
    social->BackPressed();
    // The manager lets go of the question at once, but the object is looked for in the scene only
    // after a frame.
    EXPECT_EQ(social->QuitQuestion(), nullptr);
    Frames(1);
    EXPECT_EQ(fw::GameObject::Find("PopUp"), nullptr);

    social->BackPressed();
    EXPECT_FALSE(fw::Application::QuitRequested());
    // The click is emitted on the button itself, so neither layout nor pointer is needed here.
    social->QuitQuestion()->YesBtn->onClick.Emit();
    EXPECT_TRUE(fw::Application::QuitRequested());
}

TEST_F(SocialManagerTest, TheAchievementsScreenOpensOnlyWhenSignedIn) {
    SocialManager* social = StartServices();
    social->OpenAchievementsUI();
    EXPECT_EQ(AchievementsScreen::Current(), nullptr);
    social->StartConnection();
    Frames(3);
    social->OpenAchievementsUI();
    EXPECT_NE(AchievementsScreen::Current(), nullptr);
}

TEST_F(SocialManagerTest, LosingTheNetworkSignsThePlayerOut) {
    SocialManager* social = SignedIn();
    EXPECT_TRUE(social->GetAuthenticated());
    Control(R"({"network": false})");
    // No frame runs between the change and this check, so the call itself has to notice that the
    // network is gone.
    EXPECT_FALSE(social->GetAuthenticated());
    Control("{}");
    // The loss is remembered: a network that is back does not sign the player in again.
    EXPECT_FALSE(social->GetAuthenticated()) << "until the next sign-in";
}

TEST_F(SocialManagerTest, ALaterManagerStaysInert) {
    SocialManager* first = StartServices();
    SocialManager* second = fw::GameObject::Create("Another")->AddComponent<SocialManager>(service);
    EXPECT_EQ(SocialManager::Instance(), first);
    second->StartConnection();
    // The first manager never starts a connection, so the one pending answer belongs to the second
    // one's call.
    EXPECT_EQ(service->PendingAnswers(), 1u) << "only the one request the call itself made";
}

} // namespace
} // namespace kestal::test
