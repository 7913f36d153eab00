/*
 * Checks the pause button's flash by stepping game time and reading the image's colour: it
 * alternates with the button's tint, ends by itself, and stops for good when the button is
 * switched off.
 */
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/PauseButton.h"
#include "viewkit/UIStyle.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

const fw::Colour Inactive = fw::Colour::FromBytes(90, 90, 100);

class PauseButtonSceneTest : public ::testing::Test {
protected:
    // Frames of 0.01 s divide the phases of 0.15 s evenly, so the changes do not drift past the
    // sample times.
    PauseButtonSceneTest() : driver({.frameSeconds = 0.01}) {
        fw::GameObject* canvas = test::OverlayCanvas("Canvas");
        buttonObject = test::Panel("PauseButton", canvas, {-560, 300}, {96, 96}, fw::Colour::White(), 48);
        button = buttonObject->AddComponent<PauseButton>();
        button->buttonImage = buttonObject->Get<fw::Image>();
        button->SetColor(Inactive);
        driver.Frame();
    }
    fw::Colour Shown() const { return buttonObject->Get<fw::Image>()->GetColour(); }

    test::SceneDriver driver;
    fw::GameObject* buttonObject = nullptr;
    PauseButton* button = nullptr;
};

TEST_F(PauseButtonSceneTest, FlashAlternatesEveryPhaseThenReturnsToItsTint) {
    struct Sample {
        double at;
        bool flashing;
    };
    // The flash tint shows in 0.15-0.3, 0.45-0.6 and 0.75-0.9 s.
    const Sample samples[] = {{0.1, false},  {0.2, true}, {0.35, false}, {0.5, true},
                              {0.65, false}, {0.8, true}, {0.95, false}};
    button->RunFlashAnimation(UIStyle::lightRed);
    double now = 0;
    for (const Sample& sample : samples) {
        // Sample times count from the start of the flash, so each step advances by the difference,
        // such as 0.2 - 0.1.
        driver.AdvanceGameTime(sample.at - now);
        now = sample.at;
        EXPECT_EQ(Shown(), sample.flashing ? UIStyle::lightRed : Inactive) << "at " << sample.at << " s";
    }
    EXPECT_FALSE(button->IsFlashing());
}

TEST_F(PauseButtonSceneTest, SwitchingTheButtonOffEndsTheFlashWhereItStands) {
    button->RunFlashAnimation(UIStyle::lightRed);
    driver.AdvanceGameTime(0.2);
    buttonObject->SetActive(false);
    buttonObject->SetActive(true);
    // Longer than the 0.7 s the flash had left: it neither resumes nor restores the tint.
    driver.AdvanceGameTime(1.0);
    EXPECT_FALSE(button->IsFlashing());
    EXPECT_EQ(Shown(), UIStyle::lightRed);
}

} // namespace
} // namespace kestal
