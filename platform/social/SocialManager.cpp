/*
 * Runs sign-in as a small state machine and hangs the achievement and cloud-save work on its
 * outcome. BeginSignIn numbers a request, and its answer or the timeout in OnUpdate ends in
 * ProcessAuthentication. Success there sends waiting save text, then unreported achievements, and
 * then starts the cloud read; failure stores a flag that blocks automatic attempts until Connect
 * clears it. Achievement changes pass through SaveAchievement, which updates the cache in memory
 * and stores it at once. Service callbacks capture values instead of this and look the instance up
 * again when they run.
 */
#include "platform/social/SocialManager.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Application.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/StoredSettings.h"
#include "framework/Time.h"
#include "framework/World.h"
#include "platform/service/LocalGamesService.h"
#include "platform/social/GoogleSocialManager.h"
#include "platform/social/PopUp.h"

#include <algorithm>

namespace kestal {

namespace {

fw::Ref<SocialManager>& SharedInstance() {
    static fw::Ref<SocialManager> instance;
    return instance;
}

// Sign-in requests are numbered across instances, so an answer can only
// ever be taken by the request that asked for it.
std::uint64_t& LastSignInRequest() {
    static std::uint64_t request = 0;
    return request;
}

// An empty text counts as blank, since all_of is true for an empty range. The characters are taken
// as unsigned because isspace is undefined for negative values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char character) { return std::isspace(character); });
}

} // namespace

SocialManager::SocialManager(std::shared_ptr<IGamesService> service) : _service(std::move(service)) {}

SocialManager* SocialManager::Instance() {
    return SharedInstance().Get();
}

void SocialManager::OnCreate() {
    // A second manager stops here before it loads anything or creates a GoogleSocialManager, and
    // the flag keeps OnEnable from listening for language changes.
    if (Instance() != nullptr && Instance() != this) {
        _inert = true;
        return;
    }
    SharedInstance() = this;
    if (!_service)
        _service = std::make_shared<LocalGamesService>();
    connectionDisabled =
        fw::StoredSettings::Has(CONNECTIONDISABLED) && fw::StoredSettings::GetInt(CONNECTIONDISABLED) == 1;
    AchievementsAndroid = AchievementIdTable::Load();
    LoadStoredAchievements();
    // Both managers share one service object, so the sign-in made here is the one that the cloud
    // side sees.
    fw::GameObject::Create("GoogleSocialManager")->AddComponent<GoogleSocialManager>(_service);
}

void SocialManager::OnEnable() {
    if (_inert)
        return;
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { OnLanguageChanged(); });
    // The signal reports later changes only, so the texts for the present language are fetched
    // here.
    OnLanguageChanged();
}

void SocialManager::OnDisable() {
    _languageChanged.Disconnect();
}

void SocialManager::OnUpdate() {
    // A request that began at 12 s is given up at the first update at or after 42 s. The request
    // number is tested too, because the flag is public and may be set with no request running.
    if (processAuthentication && _signInRequest != 0 &&
        fw::Time::RealSinceStart() - _signInStarted >= SignInTimeoutSeconds)
        AuthenticationTimeout();
}

bool SocialManager::GetAuthenticated() {
    // Asking changes state: the flag is cleared here and does not come back by itself when the
    // network returns, so a new sign-in is needed.
    if (connectionDisabled || !IsNetworkReachable())
        authenticated = false;
    return authenticated;
}

bool SocialManager::IsNetworkReachable() const {
    return _service && _service->IsNetworkReachable();
}

// ---- Sign-in

void SocialManager::StartConnection() {
    // This automatic attempt respects an earlier refusal, while Connect lifts it.
    if (authenticated || connectionDisabled)
        return;
    if (IsNetworkReachable()) {
        processAuthentication = true;
        BeginSignIn();
    } else {
        Cache();
    }
}

void SocialManager::Connect() {
    if (authenticated || processAuthentication)
        return;
    connectionDisabled = false;
    fw::StoredSettings::SetInt(CONNECTIONDISABLED, 0);
    // The flag is set before the service is asked. If the answer came inside that call, setting it
    // afterwards would leave a finished sign-in marked as running.
    processAuthentication = true;
    BeginSignIn();
}

void SocialManager::ToggleConnectionGP() {
    if (!authenticated && !processAuthentication)
        Connect();
}

void SocialManager::BeginSignIn() {
    const std::uint64_t request = ++LastSignInRequest();
    _signInRequest = request;
    _signInStarted = fw::Time::RealSinceStart();
    _service->Authenticate([request](bool success) {
        SocialManager* social = Instance();
        // Suppose request 4 times out and request 5 begins: a late answer to 4 no longer matches
        // and is dropped, while 5 keeps waiting.
        if (social == nullptr || social->_signInRequest != request) {
            fw::GameLog::Log("A sign-in answered after it was given up; the answer is ignored",
                             fw::MessageLevel::Warning);
            return;
        }
        social->ProcessAuthentication(success);
    });
}

void SocialManager::ProcessAuthentication(bool success) {
    // Clearing the number first closes the request, so a later answer to it finds no match.
    _signInRequest = 0;
    if (success) {
        fw::GameLog::Log("Authenticated, checking achievements", fw::MessageLevel::Info);
        GoogleSocialManager* cloud = GoogleSocialManager::Instance();
        if (cloud != nullptr && cloud->IsAuthenticated()) {
            // This must precede the reports below, because ReportAchievement only caches a value
            // while the flag is false.
            authenticated = true;
            // The waiting text is handed on before the read starts, and cleared only after the
            // call, which works on a view of it.
            if (!IsBlank(cloudSavePending)) {
                WriteCloudSavedGame(cloudSavePending);
                cloudSavePending.clear();
            }
            ReportCachedAchievements();
            cloud->OpenSavedGame();
        }
    } else {
        // The refusal is stored as well as set in memory, so the next run starts with automatic
        // sign-in switched off.
        fw::StoredSettings::SetInt(CONNECTIONDISABLED, 1);
        connectionDisabled = true;
        fw::GameLog::Log("Failed to authenticate", fw::MessageLevel::Error);
    }
    processAuthentication = false;
    Cache();
}

void SocialManager::AuthenticationTimeout() {
    if (!processAuthentication)
        return;
    fw::GameLog::Log("AuthenticationTimeout", fw::MessageLevel::Error);
    // A timeout takes the full failure path, including the stored refusal.
    ProcessAuthentication(false);
}

// ---- Achievements

ListAchievements& SocialManager::Cache() {
    // The list is created on first use, so callers need no null check. The reference refers to the
    // live cache, and ParseJsonToObject replaces its contents.
    if (!achievementsSaved)
        achievementsSaved.emplace();
    return *achievementsSaved;
}

// Merges the stored cache into the one in memory. The one in memory is the
// newer wherever both have a key (every change is stored at once), so the
// stored text only adds entries.
void SocialManager::LoadStoredAchievements() {
    const std::string stored = fw::StoredSettings::GetString(ACHIEVEMENTSSAVED);
    if (stored.empty())
        return;
    std::optional<ListAchievements> parsed = ListAchievements::Parse(stored);
    if (!parsed) {
        fw::GameLog::Log("The stored achievement cache is unreadable and counts as empty",
                         fw::MessageLevel::Warning);
        return;
    }
    ListAchievements& cache = Cache();
    for (Achievement& entry : parsed->achievements)
        if (!cache.ListHasKey(entry.key))
            cache.achievements.push_back(std::move(entry));
}

void SocialManager::StoreAchievements() {
    fw::StoredSettings::SetString(ACHIEVEMENTSSAVED, ParseObjectToJson(Cache()));
}

void SocialManager::ReportCachedAchievements() {
    LoadStoredAchievements();
    // The loop walks a copy because each report goes through SaveAchievement, which works on the
    // live cache and could change it during the loop.
    const std::vector<Achievement> waiting = Cache().achievements;
    for (const Achievement& entry : waiting)
        if (!entry.reported)
            ReportAchievement(entry.key, entry.progress);
    StoreAchievements();
}

// Each value is cached before it is sent, so one that is never answered
// (the app closed first) is sent again at the next sign-in.
void SocialManager::ReportAchievement(const std::string& achievement, double progress) {
    if (achievement.empty())
        return;
    SaveAchievement(achievement, progress, false);
    if (!authenticated)
        return;
    // The value is already cached as unreported at this point, so an achievement without a service
    // id stays in the cache and is tried again at each sign-in.
    const std::optional<std::string_view> serviceId = AchievementsAndroid.ServiceIdOf(achievement);
    if (!serviceId) {
        fw::GameLog::Log("The achievement " + achievement + " has no id on the games service; it is not sent",
                         fw::MessageLevel::Warning);
        return;
    }
    _service->ReportProgress(*serviceId, progress, [achievement, progress](bool success) {
        if (SocialManager* social = Instance())
            social->OnAchievementReported(achievement, progress, success);
    });
}

void SocialManager::OnAchievementReported(const std::string& key, double progress, bool success) {
    if (success)
        fw::GameLog::Log("Successfully reported achievement progress", fw::MessageLevel::Info);
    else
        fw::GameLog::Log("Failed to report achievement", fw::MessageLevel::Error);
    SaveAchievement(key, progress, success);
}

// The latest value of an achievement is the one kept, and a new value is
// not reported until the service accepts that value: an accepted report of
// an older value leaves a newer one waiting.
void SocialManager::SaveAchievement(const std::string& key, double progress, bool reported) {
    ListAchievements& cache = Cache();
    Achievement* entry = cache.Find(key);
    if (entry == nullptr) {
        cache.achievements.emplace_back(key, progress);
        // Adding may move the vector's storage, so the pointer is taken after the insertion.
        entry = &cache.achievements.back();
    } else if (!reported && entry->progress != progress) {
        entry->progress = progress;
        entry->reported = false;
    }
    // With 100 cached, an accepted report of 50 fails this comparison and leaves the 100 waiting.
    // The comparison can be exact because the callback carries the same value that was sent.
    if (reported && entry->progress == progress)
        cache.SetReported(key, true);
    StoreAchievements();
}

void SocialManager::ParseJsonToObject(std::string_view json) {
    // This replaces the whole cache instead of merging into it; unreadable text leaves an empty
    // list. Nothing is stored until the next StoreAchievements.
    achievementsSaved = ListAchievements::Parse(json).value_or(ListAchievements{});
}

std::string SocialManager::ParseObjectToJson(const ListAchievements& list) {
    return list.ToJson();
}

void SocialManager::OpenAchievementsUI() {
    if (authenticated)
        _service->ShowAchievementsUI();
}

// ---- The cloud copy of the save

void SocialManager::WriteCloudSavedGame(std::string_view save) {
    // The copy is updated even when nothing can be sent, but ReadCloudSavedGame hides it until the
    // player is signed in.
    kestalSaves = std::string(save);
    GoogleSocialManager* cloud = GoogleSocialManager::Instance();
    if (cloud != nullptr && cloud->IsAuthenticated()) {
        cloud->WriteCloudSave(save);
        return;
    }
    // After a refusal the text is not queued, and Connect must not be reached, since it would lift
    // the refusal without the player asking.
    if (connectionDisabled)
        return;
    if (IsNetworkReachable())
        Connect();
    // One text waits at a time, so a newer save replaces an older one. It is held in memory only.
    cloudSavePending = std::string(save);
}

std::string SocialManager::ReadCloudSavedGame() const {
    return authenticated ? kestalSaves : std::string();
}

void SocialManager::SetSavedGame(std::string saves) {
    kestalSaves = std::move(saves);
    fw::StoredSettings::SetInt(MUSTRELOADMENU, 1);
    // This is set even when the text is empty, so a wait on the flag ends whether or not a save
    // was found.
    processSaves = true;
}

// ---- The quit question

void SocialManager::BackPressed() {
    // Pressing back while the question is open answers it with no, so two questions are not
    // stacked.
    if (QuitQuestion() != nullptr) {
        Back_NoPressed();
        return;
    }
    PopUp* question = PopUp::Create();
    _clonePopUp = question;
    question->Init(
        [] {
            if (SocialManager* social = Instance())
                social->Back_YesPressed();
        },
        [] {
            if (SocialManager* social = Instance())
                social->Back_NoPressed();
        },
        popupQuitLabel, popupYesLabel, popupNoLabel);
}

void SocialManager::Back_YesPressed() {
    fw::Application::Quit();
}

void SocialManager::Back_NoPressed() {
    if (PopUp* question = QuitQuestion())
        question->Owner().Destroy();
    // The reference is dropped at once, so the next back press opens a new question even if the
    // object's destruction is deferred.
    _clonePopUp.Reset();
}

PopUp* SocialManager::QuitQuestion() const {
    return _clonePopUp.Get();
}

// ---- The rating prompt

void SocialManager::ShowRatingPrompt(std::string_view from) {
    const bool counted = fw::StoredSettings::Has(NBCOMPLETERUN);
    const int completeRuns = fw::StoredSettings::GetInt(NBCOMPLETERUN);
    bool show = false;
    // One complete run with 3 app starts shows the prompt in the menu, while 2 starts do not. A
    // new game ignores the starts but needs two complete runs, and any other origin shows nothing.
    if (from == "Menu")
        show = counted && completeRuns >= 1 && _service->RatingAppStarts() >= RatingAppStartsForMenu;
    else if (from == "NewGame")
        show = counted && completeRuns >= 2;
    if (show)
        _service->ShowRatingDialog({rateTitle, rateMessage, rateRate, ratePostpone, rateReject});
}

void SocialManager::OnLanguageChanged() {
    if (LanguageManager::Instance() == nullptr)
        return;
    // All five ids are checked before any text is assigned, so one empty id leaves the previous
    // set whole instead of mixing two languages.
    for (const std::string* id : {&locTitle, &locMessage, &locRate, &locPostpone, &locReject})
        if (id->empty())
            return;
    rateTitle = LanguageTable::GetOrEmpty(locTitle);
    rateMessage = LanguageTable::GetOrEmpty(locMessage);
    rateRate = LanguageTable::GetOrEmpty(locRate);
    ratePostpone = LanguageTable::GetOrEmpty(locPostpone);
    rateReject = LanguageTable::GetOrEmpty(locReject);
}

void SocialManager::ResetForTests() {
    SharedInstance().Reset();
    // Numbering restarts, so the next sign-in is request 1 again.
    LastSignInRequest() = 0;
    GoogleSocialManager::ResetForTests();
}

} // namespace kestal
