/*
 * Holds the quote on screen while two things run side by side: OnUpdate and OnPointerClick decide
 * when the player has moved on, and a chain of tasks waits for the service and loads the next
 * scene. They meet in timerEnded, which LoadTargetScene waits for before it covers the screen.
 */
#include "frontend/startup/SplashScreen.h"

#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/Scenes.h"
#include "framework/Time.h"
#include "frontend/startup/LoadingAnimation.h"
#include "platform/social/SocialManager.h"
#include "viewkit/CanvasGroupFader.h"

namespace kestal {

namespace {

// The service is asked afresh each frame: it may come or go meanwhile.
bool SigningIn() {
    const SocialManager* social = SocialManager::Instance();
    return social != nullptr && social->processAuthentication && !social->authenticated;
}

bool ReadingCloudSave() {
    const SocialManager* social = SocialManager::Instance();
    return social != nullptr && social->authenticated && !social->processSaves;
}

} // namespace

void SplashScreen::OnStart() {
    LoadingAnimation::StartIfAny();
    if (CanvasGroupFader* cover = fader.Get())
        cover->Hide();
    Run(WaitForServiceThenLoad());
}

void SplashScreen::OnUpdate() {
    if (fw::Input::AnyKeyPressed())
        timerEnded = true;
    // The test comes before the addition, so the frame that brings countdown up to 5 does not end
    // the wait; the one after it does. Time spent signing in counts too.
    if (countdown >= waitUntilAutoComplete)
        timerEnded = true;
    else
        countdown += fw::Time::Delta();
}

void SplashScreen::OnPointerClick(fw::PointerEventData&) {
    timerEnded = true;
}

bool SplashScreen::FaderIsFading() const {
    const CanvasGroupFader* cover = fader.Get();
    return cover != nullptr && cover->IsFading();
}

fw::Task SplashScreen::WaitForServiceThenLoad() {
    // The order matters: the cloud read can only be seen as pending once authenticated is true.
    // With no service, or after a failed sign-in, both waits end at once.
    co_await fw::While(SigningIn);
    co_await fw::While(ReadingCloudSave);
    co_await fw::While([this] { return FaderIsFading(); });
    StartLoad();
}

// A fader still switched on has not finished uncovering the quote.
void SplashScreen::StartLoad() {
    const CanvasGroupFader* cover = fader.Get();
    if ((cover != nullptr && cover->Owner().IsActiveInHierarchy()) || isLoading)
        return;
    isLoading = true;
    Run(LoadTargetScene());
}

fw::Task SplashScreen::LoadTargetScene() {
    const std::shared_ptr<fw::SceneLoad> load = fw::Scenes::LoadInBackground(targetSceneName);
    // Held back before the first wait, so a load that finishes early cannot replace the quote.
    load->SetAllowActivation(false);
    fw::SceneLoad& loading = *load;
    // Done is tested as well as progress, so a finished load ends the wait whatever figure it
    // reports.
    co_await fw::While([this, &loading] { return !loading.Done() && loading.Progress() < progress; });
    LoadingAnimation::FinishIfAny();
    co_await fw::Until([this] { return timerEnded; });
    LoadingAnimation::StartIfAny();
    if (CanvasGroupFader* cover = fader.Get())
        cover->Show();
    co_await fw::While([this] { return FaderIsFading(); });
    load->SetAllowActivation(true);
}

} // namespace kestal
