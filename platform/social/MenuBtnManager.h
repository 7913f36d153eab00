#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <memory>

namespace kestal::fw {
class Image;
class Sprite;
} // namespace kestal::fw

namespace kestal {

// The menu's service buttons: while signed in the achievements button shows
// and the sign-in button hides; otherwise the achievements button hides and
// the sign-in button shows while the network is there. The menu hands the
// buttons in; nothing changes while there is no SocialManager.
class MenuBtnManager : public fw::Component {
public:
    fw::Ref<fw::GameObject> googleBtn;
    fw::Ref<fw::GameObject> achievementsBtn;
    // Not driven here; the menu keeps it for its own rate button.
    fw::Ref<fw::GameObject> rateBtn;
    fw::Ref<fw::Image> achievementsArtwork;
    std::shared_ptr<const fw::Sprite> androidSprite;
    std::shared_ptr<const fw::Sprite> iOSSprite;

    // Shows the sign-in button, hides the achievements button and gives the
    // achievements button this platform's picture.
    void OnCreate() override;
    void OnUpdate() override;
};

} // namespace kestal
