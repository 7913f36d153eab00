#include "framework/GameObject.h"
#include "framework/Scenes.h"
#include "framework/Time.h"
#include "framework/ui/CanvasGroup.h"
#include "frontend/startup/CanvasAnimation.h"
#include "frontend/startup/LoadingAnimation.h"
#include "platform/social/SocialManager.h"
#include "tests/frontend/FrontEndScene.h"
#include "viewkit/CanvasGroupFader.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

using fw::SceneNumber;

class StartupScenesSceneTest : public FrontEndScene {
protected:
    explicit StartupScenesSceneTest(bool withGamesService = false) : FrontEndScene(withGamesService) {
        RegisterShippedContent();
    }

    // From scene 0 until the quote scene is the active one; the real time
    // it became so.
    double StartToQuote() {
        Start(SceneNumber::CheckOBBScene);
        EXPECT_TRUE(RunUntilScene(SceneNumber::QuoteScene));
        return fw::Time::RealSinceStart();
    }

    CanvasGroupFader* QuoteFader() const {
        fw::GameObject* fader = driver.Find("Quote/Fader");
        return fader ? fader->Get<CanvasGroupFader>() : nullptr;
    }
};

class StartupWithServiceSceneTest : public StartupScenesSceneTest {
protected:
    StartupWithServiceSceneTest() : StartupScenesSceneTest(true) {}
};

// Without a service the quote waits only for the fader and the player:
// untouched it gives way after its five seconds, never while covering.
TEST_F(StartupScenesSceneTest, TheChainReachesTheMenuFiveSecondsAfterTheQuoteAndLogsTheDevice) {
    Start(SceneNumber::CheckOBBScene);
    // The services are there from scene 0's first frame on.
    EXPECT_NE(fw::GameObject::Find("LanguageManager"), nullptr);
    EXPECT_NE(fw::GameObject::Find("CoroutinesManager"), nullptr);
    ASSERT_NE(LoadingAnimation::Instance(), nullptr);
    driver.Frame();
    EXPECT_TRUE(LoadingAnimation::Instance()->IsShown());
    ASSERT_TRUE(RunUntilScene(SceneNumber::QuoteScene));
    const double quoteStarted = fw::Time::RealSinceStart();

    // The cover as the last frame of the quote began; that frame ends its
    // fade and lets the menu in.
    float coverWhenLeft = 0;
    driver.Frames(270);
    while (!InScene(SceneNumber::MenuScene) && fw::Time::RealSinceStart() < quoteStarted + 10) {
        if (CanvasGroupFader* fader = QuoteFader(); fader != nullptr && fader->Owner().IsActiveSelf())
            coverWhenLeft = fader->Group().Alpha();
        else
            coverWhenLeft = 0;
        driver.Frame();
    }
    ASSERT_TRUE(InScene(SceneNumber::MenuScene));
    EXPECT_GE(fw::Time::RealSinceStart() - quoteStarted, 5.0);
    EXPECT_LT(fw::Time::RealSinceStart() - quoteStarted, 6.0);
    EXPECT_GT(coverWhenLeft, 0.9f);

    EXPECT_TRUE(log.HasInfo("Kestal Version: "));
    for (const char* fact : {"\nOS: ", "\nProcessor: ", " Count: ", "\nGraphics: ", " Shader: ",
                             "\nMemory: system - ", " graphics - ", "\nTexture Size - "})
        EXPECT_TRUE(log.HasInfo(fact)) << fact;
}

TEST_F(StartupScenesSceneTest, AKeyLetsTheMenuInAsSoonAsItIsLoadedAndCovered) {
    const double quoteStarted = StartToQuote();
    driver.PressKey("Space");
    driver.ReleaseKey("Space");
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene));
    EXPECT_LT(fw::Time::RealSinceStart() - quoteStarted, 2.0);
}

TEST_F(StartupScenesSceneTest, ATapOnTheQuoteMovesOnToo) {
    const double quoteStarted = StartToQuote();
    driver.Frames(40);
    driver.Tap("Quote/Background");
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene));
    EXPECT_LT(fw::Time::RealSinceStart() - quoteStarted, 2.5);
}

// The first spinner and its canvas keep their place and state; later ones
// remove themselves.
TEST_F(StartupScenesSceneTest, ASecondSpinnerRemovesItself) {
    Start(SceneNumber::CheckOBBScene);
    driver.Frame();
    LoadingAnimation* first = LoadingAnimation::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsShown());
    {
        fw::BuildScope scope;
        CanvasAnimation::Create();
    }
    driver.Frame();
    EXPECT_EQ(LoadingAnimation::Instance(), first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(fw::GameObject::FindComponents<CanvasAnimation>().size(), 1u);
    EXPECT_EQ(fw::GameObject::FindComponents<LoadingAnimation>().size(), 1u);
}

// The service holds the spinner while it signs in and reads the cloud copy,
// and the quote scene waits for both however early the player taps.
TEST_F(StartupWithServiceSceneTest, TheQuoteWaitsForSignInAndTheCloudReadWithTheSpinnerHeld) {
    ControlService(R"({"latencyFrames": 240})");
    StartToQuote();
    driver.PressKey("Space");
    bool heldThroughout = true;
    bool loadedEarly = false;
    for (int step = 0; step < 40; ++step) {
        driver.Frames(5);
        const SocialManager* social = SocialManager::Instance();
        ASSERT_NE(social, nullptr);
        if (social->processSaves)
            break;
        heldThroughout = heldThroughout && LoadingAnimation::Instance()->ForSocialManager &&
                         LoadingAnimation::Instance()->IsShown();
        loadedEarly = loadedEarly || !InScene(SceneNumber::QuoteScene);
    }
    EXPECT_TRUE(heldThroughout);
    EXPECT_FALSE(loadedEarly);
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene, 15));
    EXPECT_TRUE(SocialManager::Instance()->authenticated);
}

TEST_F(StartupWithServiceSceneTest, ARefusedSignInLetsTheStartGoOn) {
    ControlService(R"({"signIn": "fail", "latencyFrames": 30})");
    StartToQuote();
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene, 10));
    EXPECT_FALSE(SocialManager::Instance()->authenticated);
    EXPECT_FALSE(LoadingAnimation::Instance()->ForSocialManager);
}

} // namespace
} // namespace kestal::test
