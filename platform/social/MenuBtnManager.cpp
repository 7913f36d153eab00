/*
 * Sets the buttons' starting state once, then derives it anew from the SocialManager at every
 * update, so no button state is kept here.
 */
#include "platform/social/MenuBtnManager.h"

#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "platform/social/SocialManager.h"

namespace kestal {

namespace {

void Show(const fw::Ref<fw::GameObject>& button, bool shown) {
    if (fw::GameObject* object = button.Get())
        object->SetActive(shown);
}

} // namespace

void MenuBtnManager::OnCreate() {
    Show(googleBtn, true);
    Show(achievementsBtn, false);
    if (fw::Image* artwork = achievementsArtwork.Get())
        artwork->SetSprite(androidSprite);
}

void MenuBtnManager::OnUpdate() {
    SocialManager* social = SocialManager::Instance();
    if (social == nullptr)
        return;
    // This call can itself end the signed-in state when the network is gone, so it comes before
    // both buttons are set.
    const bool signedIn = social->GetAuthenticated();
    Show(achievementsBtn, signedIn);
    Show(googleBtn, !signedIn && social->IsNetworkReachable());
}

} // namespace kestal
