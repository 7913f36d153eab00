/*
 * Keeps one shared spinner and decides who may switch it on or off. Screens go through StartIfAny
 * and FinishIfAny, while OnUpdate polls the games service each frame and records its hold in
 * ForSocialManager. Both paths end in Show, which switches the picture and its turning icon
 * together.
 */
#include "frontend/startup/LoadingAnimation.h"

#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "frontend/startup/LoadingIcon.h"
#include "platform/social/SocialManager.h"

namespace kestal {

namespace {

fw::Ref<LoadingAnimation>& SharedInstance() {
    static fw::Ref<LoadingAnimation> instance;
    return instance;
}

// Signing in, or signed in with the first cloud read still under way.
bool ServiceHoldsSpinner(const SocialManager& social) {
    // With authenticated still false, processAuthentication decides; once it is true, only
    // processSaves counts. A sign-in that ends with both authentication flags false therefore lets
    // go of the spinner.
    return (!social.authenticated && social.processAuthentication) ||
           (social.authenticated && !social.processSaves);
}

} // namespace

LoadingAnimation* LoadingAnimation::Instance() {
    return SharedInstance().Get();
}

void LoadingAnimation::OnCreate() {
    if (Instance() != nullptr && Instance() != this) {
        // The shared reference stays untouched, so callers keep reaching the first spinner.
        Owner().Destroy();
        return;
    }
    SharedInstance() = this;
}

void LoadingAnimation::OnStart() {
    Show(false);
}

// A spinner started by a screen stays until that screen finishes it; the
// service only ever hides what it showed itself.
void LoadingAnimation::OnUpdate() {
    const SocialManager* social = SocialManager::Instance();
    if (social == nullptr)
        return;
    if (ServiceHoldsSpinner(*social)) {
        Show(true);
        ForSocialManager = true;
    } else if (ForSocialManager) {
        Show(false);
        ForSocialManager = false;
    }
}

void LoadingAnimation::StartIfAny() {
    if (LoadingAnimation* spinner = Instance())
        spinner->StartAnimation();
}

void LoadingAnimation::FinishIfAny() {
    if (LoadingAnimation* spinner = Instance())
        spinner->FinishAnimation();
}

void LoadingAnimation::StartAnimation() {
    Show(true);
}

void LoadingAnimation::FinishAnimation() {
    // While the service holds the spinner this call changes nothing; OnUpdate hides it once the
    // hold ends.
    if (!ForSocialManager)
        Show(false);
}

bool LoadingAnimation::IsShown() const {
    const fw::Image* picture = image.Get();
    return picture != nullptr && picture->Enabled();
}

void LoadingAnimation::Show(bool shown) {
    if (fw::Image* picture = image.Get())
        picture->SetEnabled(shown);
    if (LoadingIcon* icon = animator.Get())
        icon->SetEnabled(shown);
}

void LoadingAnimation::ResetForTests() {
    SharedInstance().Reset();
}

} // namespace kestal
