#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "platform/social/AchievementIdTable.h"
#include "platform/social/ListAchievements.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestal {

class IGamesService;
class PopUp;

// The game's bridge to the mobile games service: sign-in (at start-up when
// the network is there, or from the menu's button), remembering a refused
// sign-in so the game stops asking, achievements and their cache, the cloud
// copy of the save (with GoogleSocialManager), the rating prompt and the
// quit question of the back key. One shared instance, on the persistent
// mobile-services object; a later one stays inert.
//
// Achievements the service has not accepted wait in the stored setting
// "ACHIEVEMENTSSAVED" and are reported at the next sign-in. The cache of
// earlier sessions is read when the manager starts, so an achievement cached
// before this session's sign-in joins those already waiting instead of
// replacing them; and an achievement's latest value is the one kept, so a
// reset followed by a set unlocks it.
//
// A sign-in that has not been answered after 30 s of real time counts as a
// refusal (AuthenticationTimeout), so nothing that waits for it waits for
// ever; its late answer is ignored. Every answer of the service is handled
// on the live instance of the moment, never on the one that asked.
class SocialManager : public fw::Component {
public:
    static constexpr const char* CONNECTIONDISABLED = "CONNECTIONDISABLED";
    static constexpr const char* ACHIEVEMENTSSAVED = "ACHIEVEMENTSSAVED";
    static constexpr const char* MUSTRELOADMENU = "MUSTRELOADMENU";
    static constexpr const char* NBCOMPLETERUN = "NBCOMPLETERUN";
    static constexpr double SignInTimeoutSeconds = 30.0;
    // The rating prompt of the menu waits for this many app starts.
    static constexpr int RatingAppStartsForMenu = 3;

    // Without a service the local one of the persistent-data folder is used.
    explicit SocialManager(std::shared_ptr<IGamesService> service = nullptr);

    // The shared instance, or null.
    static SocialManager* Instance();
    bool Authenticated() const { return authenticated; }
    bool ProcessAuth() const { return processAuthentication; }

    bool connectionDisabled = false;
    bool authenticated = false;
    // A sign-in is under way.
    bool processAuthentication = false;
    // The cloud copy of the save as this run knows it.
    std::string kestalSaves;
    // The first read of the cloud copy after sign-in has finished.
    bool processSaves = false;
    // Save text waiting for a sign-in.
    std::string cloudSavePending;
    std::optional<ListAchievements> achievementsSaved;
    // Game achievement id -> the service's id.
    AchievementIdTable AchievementsAndroid;

    // String-table ids of the quit question and of the rating prompt.
    std::string popupQuitLabel = "UI_QUIT_QUESTION";
    std::string popupYesLabel = "UI_YES";
    std::string popupNoLabel = "UI_NO";
    std::string locTitle = "UI_RATE_TITLE";
    std::string locMessage = "UI_RATE_MESSAGE";
    std::string locRate = "UI_RATE_NOW";
    std::string locPostpone = "UI_RATE_LATER";
    std::string locReject = "UI_RATE_NEVER";
    // The rating prompt's texts in the current culture.
    std::string rateTitle, rateMessage, rateRate, ratePostpone, rateReject;

    // Signed in, and still online with sign-in allowed; losing either signs
    // the player out until the next sign-in. The menu asks every frame.
    bool GetAuthenticated();
    bool IsNetworkReachable() const;

    // Sign-in.
    void StartConnection();
    void Connect();
    void ToggleConnectionGP();
    void ProcessAuthentication(bool success);
    void AuthenticationTimeout();

    // Achievements.
    void ReportAchievement(const std::string& achievement, double progress);
    void SaveAchievement(const std::string& key, double progress, bool reported);
    void ParseJsonToObject(std::string_view json);
    static std::string ParseObjectToJson(const ListAchievements& list);
    void OpenAchievementsUI();

    // The cloud copy of the save (the saves reach it through SocialCloudSaveStore).
    void WriteCloudSavedGame(std::string_view save);
    std::string ReadCloudSavedGame() const;
    void SetSavedGame(std::string saves);

    // The quit question.
    void BackPressed();
    void Back_YesPressed();
    void Back_NoPressed();
    PopUp* QuitQuestion() const;

    // "Menu" or "NewGame".
    void ShowRatingPrompt(std::string_view from);
    void OnLanguageChanged();

    IGamesService& Service() const { return *_service; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    static void ResetForTests();

private:
    void BeginSignIn();
    void LoadStoredAchievements();
    void StoreAchievements();
    void ReportCachedAchievements();
    void OnAchievementReported(const std::string& key, double progress, bool success);
    ListAchievements& Cache();

    std::shared_ptr<IGamesService> _service;
    bool _inert = false;
    // The sign-in under way (0 when none) and when it began, in real time.
    std::uint64_t _signInRequest = 0;
    double _signInStarted = 0;
    fw::Ref<PopUp> _clonePopUp;
    fw::Connection _languageChanged;
};

} // namespace kestal
