/*
 * Fades a panel in and out and checks its alpha, its on/off state, its callbacks and what the
 * pointer hits. Tests start a Show or Hide, step game time in frames of 0.01 s and look again, so
 * the expected values follow from a fade of 0.5 s in and 0.25 s out. A second fixture built on the
 * same scene runs a table of what is left of the panel after a hide.
 */
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/CanvasGroupFader.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kestal {
namespace {

// Half of 1280x720, a point both panels cover, so the object found there tells whether the upper
// one catches the pointer.
const fw::Vec2 ScreenCentre{640, 360};

// A panel with a fader over a smaller one below it, on a 16:9 screen.
class CanvasGroupFaderSceneTest : public ::testing::Test {
protected:
    CanvasGroupFaderSceneTest() : driver({.frameSeconds = 0.01}) {
        fw::GameObject* canvas = test::OverlayCanvas("Canvas");
        below = test::Panel("Below", canvas, {0, 0}, {300, 200}, fw::Colour::FromBytes(40, 60, 90));
        panel = test::Panel("Panel", canvas, {0, 0}, {500, 300}, fw::Colour::FromBytes(200, 180, 120), 16);
        fader = panel->AddComponent<CanvasGroupFader>();
        driver.Frame();
    }

    float Alpha() { return fader->Group().Alpha(); }
    CanvasGroupFader::Callback Counting(int& count) {
        return [&count] { ++count; };
    }

    test::SceneDriver driver;
    fw::GameObject* below = nullptr;
    fw::GameObject* panel = nullptr;
    CanvasGroupFader* fader = nullptr;
    int calls = 0;
};

TEST_F(CanvasGroupFaderSceneTest, ShowSwitchesOnAndFadesInOverItsDurationThenCallsBackOnce) {
    panel->SetActive(false);
    fader->Show(Counting(calls));
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(fader->IsFading());
    driver.AdvanceGameTime(0.25);
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    EXPECT_EQ(calls, 0);
    driver.AdvanceGameTime(0.27);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_EQ(calls, 1);
    driver.AdvanceGameTime(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasGroupFaderSceneTest, PartialFadeOutTakesItsShareOfTheTime) {
    fader->SetAlpha(0.5f);
    fader->Hide(false, Counting(calls));
    // From 0.5 with 0.25 s for a whole fade: 0.125 s, alpha 0.5 - 4 t.
    driver.AdvanceGameTime(0.06);
    EXPECT_NEAR(Alpha(), 0.26f, 0.03f);
    // At 0.115 s alpha is about 0.5 - 4 x 0.115 = 0.04: nearly gone, but the panel must still be
    // on and the callback unspent. The next 0.02 s carries the fade past 0.125 s.
    driver.AdvanceGameTime(0.055);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(calls, 0);
    driver.AdvanceGameTime(0.02);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(calls, 1);
}

// An instant hide drops the callback it is given, so work that has to follow such a hide can't be
// left to the callback.
TEST_F(CanvasGroupFaderSceneTest, InstantHideIsImmediateAndCallsNothingBack) {
    fader->Hide(true, Counting(calls));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(panel->IsActiveSelf());
    driver.AdvanceGameTime(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(CanvasGroupFaderSceneTest, PanelsAlreadyThereGetNoFadeAndNoCallback) {
    fader->Show(Counting(calls)); // already at alpha 1
    EXPECT_FALSE(fader->IsFading());
    fader->keepActiveOnHide = true;
    fader->SetAlpha(0.0f);
    EXPECT_EQ(driver.ObjectAt(ScreenCentre), below); // an invisible panel never blocks
    fader->Hide(false, Counting(calls));             // on, but already invisible
    EXPECT_FALSE(fader->IsFading());
    driver.AdvanceGameTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(panel->IsActiveSelf());
}

// Unlike the instant hide, a show with no duration does make its callback, and before Show
// returns, as no frame runs in between.
TEST_F(CanvasGroupFaderSceneTest, ZeroDurationShowStillSwitchesAnOffPanelOn) {
    fader->durationTurnOn = 0.0f;
    panel->SetActive(false);
    fader->Show(Counting(calls));
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(calls, 1);
}

// After 0.1 s of the 0.25 s hide, alpha is about 0.6. The hide's callback is dropped, not delayed:
// the second of waiting would reveal a hide still running.
TEST_F(CanvasGroupFaderSceneTest, ShowingMidHideStopsTheHide) {
    int hidden = 0;
    fader->Hide(false, Counting(hidden));
    driver.AdvanceGameTime(0.1);
    fader->Show(Counting(calls));
    driver.AdvanceGameTime(1.0);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasGroupFaderSceneTest, CatchesThePointerDuringAFadeOnlyWhenAsked) {
    for (bool block : {false, true}) {
        fader->blockRaysDuringFade = block;
        // Puts each round back to alpha 0. Without it the second round would start at alpha 1,
        // where Show has nothing to fade.
        fader->Hide(true);
        fader->Show();
        driver.AdvanceGameTime(0.2);
        EXPECT_EQ(driver.ObjectAt(ScreenCentre), block ? panel : below) << "blocking " << block;
        driver.AdvanceGameTime(0.4);
        EXPECT_EQ(driver.ObjectAt(ScreenCentre), panel) << "blocking " << block;
    }
}

struct HideOutcome {
    bool destroyOnHide;
    bool keepActiveOnHide;
    bool destroyed;
    bool active;
};

// GoogleTest finds this by argument-dependent lookup to print the parameter, so it must stay in
// the struct's namespace.
void PrintTo(const HideOutcome& outcome, std::ostream* out) {
    *out << "destroyOnHide " << outcome.destroyOnHide << ", keepActiveOnHide " << outcome.keepActiveOnHide;
}

class CanvasGroupFaderHideTest : public CanvasGroupFaderSceneTest,
                                 public ::testing::WithParamInterface<HideOutcome> {};

TEST_P(CanvasGroupFaderHideTest, WhatBecomesOfAFadedOutPanel) {
    const HideOutcome& outcome = GetParam();
    fader->destroyOnHide = outcome.destroyOnHide;
    fader->keepActiveOnHide = outcome.keepActiveOnHide;
    fader->blockRaysDuringFade = true;
    // The raw panel pointer would dangle once the hide destroys the object; the Ref turns empty
    // instead and can be tested.
    const fw::Ref<fw::GameObject> faded(panel);
    fader->Hide(false, Counting(calls));
    driver.AdvanceGameTime(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(!faded, outcome.destroyed);
    if (faded) {
        EXPECT_EQ(faded->IsActiveSelf(), outcome.active);
    }
    // Whatever stays behind lets the pointer through to what lies below.
    EXPECT_EQ(driver.ObjectAt(ScreenCentre), below);
}

// destroyOnHide wins: with both flags set the panel is destroyed, not kept.
INSTANTIATE_TEST_SUITE_P(Table, CanvasGroupFaderHideTest,
                         ::testing::Values(HideOutcome{false, false, false, false},
                                           HideOutcome{false, true, false, true},
                                           HideOutcome{true, false, true, false},
                                           HideOutcome{true, true, true, false}));

} // namespace
} // namespace kestal
