/*
 * Checks how a player's interface size becomes the canvas scale and the layout of the windows. The
 * fixture builds a small canvas tree whose windows only record what they are told; tests set a
 * size on the manager and compare the canvas scale, the strip's width and the records. Sizes from
 * 1.5 up switch to a wide layout with a factor of 1.25, and that state carries over between calls.
 * Two free tests cover the screen match modes and the mapping from slider steps to sizes.
 */
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Slider.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/markers/NotifierWindowHolder.h"
#include "viewkit/markers/TabletopWindowContainer.h"
#include "viewkit/scaling/CanvasScaleManager.h"
#include "viewkit/scaling/IScalableDetailsWindow.h"
#include "viewkit/scaling/IScalableWindow.h"
#include "viewkit/scaling/InterfaceSize.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace kestal {
namespace {

struct Layout {
    float width;
    float fontSize;
    bool operator==(const Layout&) const = default;
};

class RecordingWindow : public fw::Component, public IScalableWindow {
public:
    void ScaleWindow(float width, float fontSize, fw::UiRect&) override { laidOut = Layout{width, fontSize}; }
    // Empty means no layout call has come since the last reset, which tells a window left alone
    // from one laid out again with the same numbers.
    std::optional<Layout> laidOut;
};

class RecordingDetails : public fw::Component, public IScalableDetailsWindow {
public:
    void SetDescriptionMaxFontSize(float fontSize) override { largestFont = fontSize; }
    std::optional<float> largestFont;
};

// A table canvas as the game builds it: the scaler on the root, the window
// strip and the details holder found below it by their markers.
class CanvasScaleManagerSceneTest : public ::testing::Test {
protected:
    CanvasScaleManagerSceneTest() : driver({.screen = {1920, 1080}}) {
        // Lives to the end of the constructor, so the whole tree is built inside it. The first
        // frame waits for SetUp, when the scope has closed.
        fw::BuildScope building;
        root = fw::GameObject::Create("TableCanvas");
        root->AddComponent<fw::UiRect>();
        canvas = root->AddComponent<fw::Canvas>();
        scaler = root->AddComponent<CanvasScaleManager>();
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 1.0f;
        fw::GameObject* strip = fw::GameObject::Create("Windows", root);
        // Both anchors sit at x 0, so OffsetMax().x is measured from the parent's left edge and
        // can be compared with a layout's width.
        level = test::Place(strip, {0, 0}, {0, 1}, {0, 0}, {0, 0});
        strip->AddComponent<TabletopWindowContainer>();
        for (auto* window : {&first, &second}) {
            *window = fw::GameObject::Create("Window", strip)->AddComponent<RecordingWindow>();
        }
        fw::GameObject* holder = fw::GameObject::Create("Details", root);
        holder->AddComponent<NotifierWindowHolder>();
        details = fw::GameObject::Create("Detail", holder)->AddComponent<RecordingDetails>();
    }
    void SetUp() override { driver.Frame(); }

    test::SceneDriver driver;
    fw::GameObject* root = nullptr;
    fw::Canvas* canvas = nullptr;
    CanvasScaleManager* scaler = nullptr;
    fw::UiRect* level = nullptr;
    RecordingWindow* first = nullptr;
    RecordingWindow* second = nullptr;
    RecordingDetails* details = nullptr;
};

// The fixture assigns neither reference, so both must come from the manager's own search. The
// holder isn't kept in a field and is reached as the parent of details.
TEST_F(CanvasScaleManagerSceneTest, FindsTheWindowStripAndTheDetailsHolderByTheirMarkers) {
    EXPECT_EQ(scaler->windowLevelTransform.Get(), level);
    EXPECT_EQ(scaler->windowHolder.Get(), details->Owner().Parent());
}

// The interface sizes either side of the wide layout, one after another as
// a player drags the slider.
TEST_F(CanvasScaleManagerSceneTest, AnInterfaceSizeOfOneAndAHalfCrossesIntoTheWideLayout) {
    struct Step {
        float scale;
        float factor;
        bool wider;
        std::optional<Layout> relaidOut;
    };
    // Order matters, as each step starts from the layout the last one left. A wide size lays the
    // windows out even when they were wide already (1.5, then 2.5), and so does leaving the wide
    // layout (2.5 to 1.2); going from one narrow size to another (1.2 to 0.75) doesn't. The factor
    // drops at the border, from 1.49 to 1.25, while the windows grow to 600 and the font to 30.
    const Step steps[] = {
        {1.49f, 1.49f, false, std::nullopt},  {1.5f, 1.25f, true, Layout{600, 30}},
        {2.5f, 1.25f, true, Layout{600, 30}}, {1.2f, 1.2f, false, Layout{450, 25}},
        {0.75f, 0.75f, false, std::nullopt},
    };
    for (const Step& step : steps) {
        first->laidOut.reset();
        second->laidOut.reset();
        details->largestFont.reset();
        scaler->SetTargetScaleFactor(step.scale, false);
        driver.Frame();
        SCOPED_TRACE(testing::Message() << "interface size " << step.scale);
        EXPECT_FLOAT_EQ(scaler->scaleFactorFactor, step.factor);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), step.factor) << "1920x1080 is the reference screen";
        EXPECT_EQ(scaler->wider, step.wider);
        EXPECT_EQ(first->laidOut, step.relaidOut);
        EXPECT_EQ(second->laidOut, step.relaidOut);
        if (step.relaidOut) {
            EXPECT_FLOAT_EQ(level->OffsetMax().x, step.relaidOut->width);
            EXPECT_EQ(details->largestFont, step.relaidOut->fontSize);
        } else {
            EXPECT_FALSE(details->largestFont.has_value());
        }
    }
}

// Only the window passed in is laid out at size 1, but the call isn't purely local: at size 2 it
// also sets the shared factor to 1.25 and the strip's width to 600.
TEST_F(CanvasScaleManagerSceneTest, ANewWindowIsLaidOutAloneForTheSize) {
    scaler->ScaleWindow(second->Owner(), 1.0f);
    EXPECT_EQ(second->laidOut, (Layout{450, 25}));
    EXPECT_FALSE(first->laidOut.has_value());
    scaler->ScaleWindow(second->Owner(), 2.0f);
    EXPECT_EQ(second->laidOut, (Layout{600, 30}));
    EXPECT_FLOAT_EQ(scaler->scaleFactorFactor, 1.25f);
    EXPECT_FLOAT_EQ(level->OffsetMax().x, 600.0f);
}

TEST_F(CanvasScaleManagerSceneTest, TheFactorNeverFallsToNothing) {
    scaler->SetScaleFactorFactor(0.0f);
    EXPECT_FLOAT_EQ(scaler->scaleFactorFactor, 0.01f);
    scaler->SetTargetScaleFactor(-3.0f, false);
    EXPECT_FLOAT_EQ(scaler->scaleFactorFactor, 0.01f);
    EXPECT_GT(canvas->ScaleFactor(), 0.0f);
}

// Animated, the size runs linearly over 0.1 s, and the scaler keeps
// following the screen afterwards.
TEST_F(CanvasScaleManagerSceneTest, AnAnimatedChangeRunsLinearlyAndTheScalerStaysOn) {
    scaler->SetTargetScaleFactor(0.75f, true);
    // Three frames of 0.025 s make 0.075 s, three quarters of the way from 1 to 0.75: 1 - 0.1875 =
    // 0.8125. Two more make 0.125 s, past the end.
    driver.Frames(3, 0.025);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.0f - 0.25f * 0.75f, 1e-4f);
    driver.Frames(2, 0.025);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.75f);
    EXPECT_TRUE(scaler->Enabled());
    // Half the reference in both directions gives a ratio of 0.5, times the kept factor: 0.5 x
    // 0.75 = 0.375.
    driver.Resize({960, 540});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.375f);
}

// Expand fits the reference inside the screen, shrink covers it, match
// blends the two ratios on a log scale by the weight (clamped to 0..1).
TEST(CanvasScaleManagerMatchTest, EachMatchModeGivesItsScaleTimesThePlayersFactor) {
    using Mode = fw::CanvasScaler::ScreenMatchMode;
    struct Case {
        Mode mode;
        float weight;
        float expected;
    };
    // 1600x720 against 1920x1080: 5/6 by width, 2/3 by height.
    const float byWidth = 1600.0f / 1920.0f;
    const float byHeight = 720.0f / 1080.0f;
    // Halfway on a log scale is the geometric mean: sqrt(5/6 x 2/3) is about 0.745, where a plain
    // average would give 0.75. Times the factor 1.25, the canvas gets about 0.932.
    const Case cases[] = {
        {Mode::Expand, 0.0f, byHeight},
        {Mode::Shrink, 0.0f, byWidth},
        {Mode::MatchWidthOrHeight, 0.0f, byWidth},
        {Mode::MatchWidthOrHeight, 0.5f, std::sqrt(byWidth * byHeight)},
        {Mode::MatchWidthOrHeight, 1.0f, byHeight},
        {Mode::MatchWidthOrHeight, 1.5f, byHeight},
        {Mode::MatchWidthOrHeight, -1.0f, byWidth},
    };
    test::SceneDriver driver({.screen = test::SceneDriver::Phone20x9});
    fw::GameObject* root = fw::GameObject::Create("Canvas");
    root->AddComponent<fw::UiRect>();
    auto* canvas = root->AddComponent<fw::Canvas>();
    auto* scaler = root->AddComponent<CanvasScaleManager>();
    scaler->referenceResolution = {1920, 1080};
    scaler->scaleFactorFactor = 1.25f;
    for (const Case& testCase : cases) {
        scaler->screenMatchMode = testCase.mode;
        scaler->matchWidthOrHeight = testCase.weight;
        driver.Frame();
        EXPECT_NEAR(canvas->ScaleFactor(), testCase.expected * 1.25f, 1e-5f)
            << "mode " << static_cast<int>(testCase.mode) << ", weight " << testCase.weight;
    }
}

// Whole steps of the slider land on the scales the table's layouts know:
// 0.75, 1, then the wide layout from 1.5 up; a half step goes to the even
// neighbour, as the toolkit's whole-number slider rounds it.
TEST(InterfaceSizeTest, SliderStepsLandOnTheLayoutsScales) {
    struct Case {
        float value;
        int step;
        float scale;
    };
    // From step 2 up the scale is half the step; step 1 gives 0.75, not 0.5. Values outside 1 to 5
    // are clamped: 0 becomes step 1 and 9 becomes step 5.
    const Case cases[] = {{0.0f, 1, 0.75f}, {1.0f, 1, 0.75f}, {1.5f, 2, 1.0f}, {2.0f, 2, 1.0f},
                          {2.5f, 2, 1.0f},  {3.0f, 3, 1.5f},  {3.5f, 4, 2.0f}, {5.0f, 5, 2.5f},
                          {9.0f, 5, 2.5f},  {2.6f, 3, 1.5f}};
    for (const Case& testCase : cases) {
        EXPECT_EQ(InterfaceSize::StepOf(testCase.value), testCase.step) << testCase.value;
        EXPECT_FLOAT_EQ(InterfaceSize::ScaleFor(testCase.value), testCase.scale) << testCase.value;
    }
    // The argument is the screen's aspect ratio: 4:3 gives step 4, scale 2, and 16:9 gives step 5,
    // scale 2.5. The lower of the two is the one held against WideFrom.
    EXPECT_EQ(InterfaceSize::DefaultStep(4.0f / 3.0f), 4);
    EXPECT_EQ(InterfaceSize::DefaultStep(16.0f / 9.0f), 5);
    EXPECT_GE(InterfaceSize::ScaleFor(static_cast<float>(InterfaceSize::DefaultStep(4.0f / 3.0f))),
              CanvasScaleManager::WideFrom)
        << "both defaults open in the wide layout";

    test::SceneDriver driver;
    fw::GameObject* canvas = test::OverlayCanvas("Canvas");
    auto* slider = fw::GameObject::Create("Size", canvas)->AddComponent<fw::Slider>();
    slider->wholeNumbers = true;
    slider->SetRange(InterfaceSize::SliderMin, InterfaceSize::SliderMax);
    // The same values go through a real slider, so StepOf can't drift from where the slider stops;
    // here the range does the clamping of 0 and 9.
    for (const Case& testCase : cases) {
        slider->SetValue(testCase.value);
        EXPECT_FLOAT_EQ(slider->Value(), static_cast<float>(testCase.step)) << testCase.value;
    }
}

} // namespace
} // namespace kestal
