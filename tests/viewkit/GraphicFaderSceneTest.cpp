/*
 * Fades a glow's tint in and out and checks its colour, its alpha and whether its object is on.
 * The fixture leaves the glow off with a colour already set on the fader; tests then show it or
 * change its colour, step real time and read the image's tint. Expected values follow from 0.2 s
 * in and 0.1 s out, with the object switched off at the end of a hide.
 */
#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Image.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/UIStyle.h"

#include <gtest/gtest.h>
#include <iostream>

namespace kestal {
namespace {

// A card-sized token with a switched-off glow behind its face, its colour set to
// the default glow. Frames are a hundredth of a second of real time, and
// game time runs at half speed: glows fade on real time.
class GraphicFaderSceneTest : public ::testing::Test {
protected:
    GraphicFaderSceneTest() : driver({.frameSeconds = 0.01}) {
        fw::GameObject* canvas = test::OverlayCanvas("Canvas");
        fw::GameObject* token = fw::GameObject::Create("Card_ash", canvas);
        test::Place(token, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 230});
        glowObject = test::Panel("Glow", token, {0, 0}, {170, 250}, fw::Colour::White(), 20);
        test::Panel("Card", token, {0, 0}, {150, 230}, fw::Colour::FromBytes(236, 226, 200), 12);
        glow = glowObject->Get<fw::Image>();
        fader = glowObject->AddComponent<GraphicFader>();
        fader->currentColor = UIStyle::GetGlowColor(TokenGlowColor::Default);
        glowObject->SetActive(false);
        fw::Time::SetScale(0.5f);
        driver.Frame();
    }

    // Adding 0.5 before the cast rounds to the nearest frame; a product just under a whole number
    // would otherwise lose one.
    void RealSeconds(double seconds) { driver.Frames(static_cast<int>(seconds * 100 + 0.5)); }

    test::SceneDriver driver;
    fw::GameObject* glowObject = nullptr;
    fw::Image* glow = nullptr;
    GraphicFader* fader = nullptr;
};

TEST_F(GraphicFaderSceneTest, ShowFadesASwitchedOffGlowInWithItsColourAndHideFadesItOutAndOff) {
    fader->Show();
    EXPECT_TRUE(glowObject->IsActiveSelf());
    EXPECT_EQ(glow->Tint(), UIStyle::brightPink.WithAlpha(0));
    RealSeconds(0.1);
    // On game time, at half speed, alpha would only be about 0.25 here. The tolerance of 0.06
    // leaves room for one frame, which is 0.05.
    EXPECT_NEAR(glow->Tint().a, 0.5f, 0.06f);
    RealSeconds(0.11);
    EXPECT_FLOAT_EQ(glow->Tint().a, 1.0f);
    EXPECT_EQ(glow->EffectiveColour(1), UIStyle::brightPink);
    std::cout << "picture: " << driver.SavePicture("glow-shown") << "\n";

    fader->Hide();
    RealSeconds(0.05);
    EXPECT_NEAR(glow->Tint().a, 0.5f, 0.11f);
    EXPECT_TRUE(glowObject->IsActiveSelf());
    RealSeconds(0.06);
    EXPECT_FALSE(glowObject->IsActiveSelf());
}

TEST_F(GraphicFaderSceneTest, ShowingMidHideKeepsTheGlowOn) {
    fader->Show(true);
    fader->Hide();
    RealSeconds(0.05);
    fader->Show();
    // Well past the 0.05 s the hide had left, so a hide still running would have switched the glow
    // off by now.
    RealSeconds(0.4);
    EXPECT_TRUE(glowObject->IsActiveSelf());
    EXPECT_FLOAT_EQ(glow->Tint().a, 1.0f);
}

TEST_F(GraphicFaderSceneTest, TheSameColourChangesNothingEvenMidFade) {
    fader->Show();
    RealSeconds(0.05);
    const float midway = glow->Tint().a;
    // The fixture already set this colour through the default glow, so the call must not cut the
    // fade short.
    fader->SetColor(UIStyle::brightPink);
    EXPECT_TRUE(glow->IsFading());
    EXPECT_FLOAT_EQ(glow->Tint().a, midway);
    // Another colour shows at once, alpha included.
    fader->SetColor(UIStyle::hoverWhite);
    EXPECT_FALSE(glow->IsFading());
    EXPECT_EQ(glow->Tint(), UIStyle::hoverWhite);
}

// While the glow is off the colour is only remembered; Show puts it on the image.
TEST_F(GraphicFaderSceneTest, AColourSetWhileOffShowsWhenTheGlowComesOn) {
    fader->SetColor(UIStyle::hoverWhite);
    EXPECT_FALSE(glowObject->IsActiveSelf());
    fader->Show(true);
    EXPECT_TRUE(glowObject->IsActiveSelf());
    EXPECT_EQ(glow->Tint(), UIStyle::hoverWhite);
}

TEST_F(GraphicFaderSceneTest, AlphaZeroSwitchesTheGlowOffAndAnOffGlowHidesAtOnce) {
    fader->Show(true);
    fader->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(glow->Tint().a, 0.4f);
    // No frame runs before the check, so the switch-off comes with the call itself.
    fader->SetAlpha(0.0f);
    EXPECT_FALSE(glowObject->IsActiveSelf());
    fader->Hide();
    EXPECT_FALSE(glowObject->IsActiveSelf());
}

} // namespace
} // namespace kestal
