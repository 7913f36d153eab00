/*
 * Checks what the menu's service buttons show as sign-in and the network change. The fixture wires
 * a menu by hand: MenuBtnManager switches the google and achievements objects on and off, while
 * GoogleBtnManager gives a button its picture and label. Tests change the state through the social
 * manager or the control text, then run frames, since the components follow that state as frames
 * pass.
 */
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "platform/social/GoogleBtnManager.h"
#include "platform/social/MenuBtnManager.h"
#include "platform/social/SocialManager.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

// The menu's service buttons as the menu hands them in.
class MenuButtonsTest : public PlatformTest {
protected:
    MenuButtonsTest() {
        fw::BuildScope scope;
        fw::GameObject* menu = fw::GameObject::Create("Menu");
        google = fw::GameObject::Create("GoogleBtn", menu);
        achievements = fw::GameObject::Create("AchievementsBtn", menu);
        auto* buttons = menu->AddComponent<MenuBtnManager>();
        buttons->googleBtn = google;
        buttons->achievementsBtn = achievements;
        buttons->achievementsArtwork = achievements->AddComponent<fw::Image>();
        buttons->androidSprite = androidSprite;
        // A sign-in button that stays on screen whatever the state.
        signIn = fw::GameObject::Create("SignIn", menu);
        auto* look = signIn->AddComponent<GoogleBtnManager>();
        look->GPOn = on;
        look->GPOff = off;
        look->artwork = signIn->AddComponent<fw::Image>();
        // Label finds this child by its name, so the two have to agree.
        look->textMesh = fw::GameObject::Create("Text", signIn)->AddComponent<fw::Text>();
        googleLook = look;
    }

    std::string Label() const { return signIn->FindChild("Text")->Get<fw::Text>()->GetText(); }
    const fw::Sprite* Artwork() const { return signIn->Get<fw::Image>()->GetSprite().get(); }

    std::shared_ptr<const fw::Sprite> androidSprite = fw::Sprite::Circle();
    // The tests compare sprite addresses, not shapes, so on and off have to be separate objects.
    std::shared_ptr<const fw::Sprite> on = fw::Sprite::RoundedRect(4);
    std::shared_ptr<const fw::Sprite> off = fw::Sprite::RoundedRect(8);
    fw::GameObject* google = nullptr;
    fw::GameObject* achievements = nullptr;
    fw::GameObject* signIn = nullptr;
    GoogleBtnManager* googleLook = nullptr;
};

// No services are started, so there is no SocialManager to ask. The achievements picture is set
// all the same, although its button is hidden.
TEST_F(MenuButtonsTest, WithoutASocialManagerTheyShowTheirFirstState) {
    Frames(2);
    EXPECT_TRUE(google->IsActiveSelf());
    EXPECT_FALSE(achievements->IsActiveSelf());
    EXPECT_EQ(achievements->Get<fw::Image>()->GetSprite(), androidSprite);
    EXPECT_EQ(googleLook->LocLabel(), "");
}

TEST_F(MenuButtonsTest, TheyFollowSignInAndTheNetwork) {
    SocialManager* social = StartServices();
    Frames(1);
    EXPECT_TRUE(google->IsActiveSelf());
    EXPECT_FALSE(achievements->IsActiveSelf());
    EXPECT_EQ(googleLook->LocLabel(), "UI_CONNECTION");
    EXPECT_EQ(Label(), "Sign In");
    EXPECT_EQ(Artwork(), off.get());

    social->ToggleConnectionGP();
    Frames(3);
    EXPECT_FALSE(google->IsActiveSelf());
    EXPECT_TRUE(achievements->IsActiveSelf());
    EXPECT_EQ(googleLook->LocLabel(), "UI_DISCONNECTION");
    EXPECT_EQ(Artwork(), on.get());
    EXPECT_EQ(Label(), "Sign Out");

    // Losing the network hides both buttons and also ends the sign-in: once it is back, the
    // sign-in button shows again instead of the achievements.
    Control(R"({"network": false})");
    Frames(1);
    EXPECT_FALSE(google->IsActiveSelf()) << "no sign-in button without a network";
    EXPECT_FALSE(achievements->IsActiveSelf());

    Control("{}");
    Frames(1);
    EXPECT_TRUE(google->IsActiveSelf()) << "signed out until the next sign-in";
    EXPECT_EQ(Label(), "Sign In");
}

} // namespace
} // namespace kestal::test
