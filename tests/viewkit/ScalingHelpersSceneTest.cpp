#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/scaling/PivotLinker.h"
#include "viewkit/scaling/RendererExtensions.h"
#include "viewkit/scaling/SubtlePivotShift.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kestal {
namespace {

class ScalingHelpersSceneTest : public ::testing::Test {
protected:
    ScalingHelpersSceneTest() { canvas = test::OverlayCanvas("Canvas"); }

    // A box of the given size with its lower-left corner at a screen point
    // (the canvas is the 1280x720 screen at scale 1).
    fw::UiRect* Box(const char* name, fw::GameObject* parent, fw::Vec2 lowerLeft, fw::Vec2 size) {
        fw::UiRect* rect = test::Place(fw::GameObject::Create(name, parent), {0, 0}, {0, 0}, lowerLeft, size);
        rect->SetPivot({0, 0});
        return rect;
    }

    test::SceneDriver driver;
    fw::GameObject* canvas = nullptr;
};

// The area's right and top bounds are exclusive: a box whose corners sit
// exactly on them is out there, in the screen and in a parent alike.
TEST_F(ScalingHelpersSceneTest, CornersOnTheRightOrTopBoundAreOutside) {
    struct Case {
        fw::Vec2 lowerLeft;
        fw::Vec2 size;
        int inScreen;
    };
    const Case cases[] = {
        {{0, 0}, {100, 100}, 4},      {{1180, 0}, {100, 100}, 2}, // right edge on x = 1280
        {{0, 620}, {100, 100}, 2},                                // top edge on y = 720
        {{1180, 620}, {100, 100}, 1}, {{-50, -50}, {100, 100}, 1}, {{1280, 720}, {10, 10}, 0},
    };
    driver.Frame();
    for (const Case& testCase : cases) {
        fw::UiRect* box = Box("Box", canvas, testCase.lowerLeft, testCase.size);
        EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*box, nullptr), testCase.inScreen)
            << testCase.lowerLeft.x << ", " << testCase.lowerLeft.y;
        EXPECT_EQ(RendererExtensions::IsFullyVisibleFrom(*box, nullptr), testCase.inScreen == 4);
        EXPECT_EQ(RendererExtensions::IsVisibleFrom(*box, nullptr), testCase.inScreen > 0);
        box->Owner().DestroyNow();
    }

    fw::UiRect* view = Box("View", canvas, {100, 100}, {200, 200});
    fw::UiRect* flush = Box("Flush", canvas, {200, 200}, {100, 100});
    const auto corners = RendererExtensions::CornersVisibleFrom(*flush, nullptr, view);
    EXPECT_EQ(corners, (RendererExtensions::Corners{true, false, false, false}))
        << "only the lower-left corner is inside a view whose top and right it touches";
}

TEST_F(ScalingHelpersSceneTest, AnInactiveElementIsNeverVisible) {
    fw::UiRect* box = Box("Box", canvas, {10, 10}, {50, 50});
    driver.Frame();
    box->Owner().SetActive(false);
    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*box, nullptr), 4);
    EXPECT_FALSE(RendererExtensions::IsVisibleFrom(*box, nullptr));
    EXPECT_FALSE(RendererExtensions::IsFullyVisibleFrom(*box, nullptr));
}

// With the pointer at the right edge the pivot creeps towards the largest
// pivot, never by more than maxSpeed a frame.
TEST_F(ScalingHelpersSceneTest, APanelsPivotFollowsThePointerInSmallSteps) {
    fw::UiRect* panel =
        test::Place(fw::GameObject::Create("Panel", canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* shift = panel->Owner().AddComponent<SubtlePivotShift>();
    shift->minPivot = {0.4f, 0.5f};
    shift->maxPivot = {0.6f, 0.5f};
    driver.MoveTo(fw::Vec2{1280, 360});
    float previous = panel->Pivot().x;
    for (int frame = 0; frame < 600; ++frame) {
        driver.Frame();
        const float now = panel->Pivot().x;
        ASSERT_LE(std::abs(now - previous), shift->maxSpeed + 1e-6f) << "frame " << frame;
        ASSERT_GE(now, previous) << "frame " << frame;
        previous = now;
    }
    // The target is the pointer's place inside the padding, scaled between
    // the pivots; the steps shrink with the distance and stop once they
    // would be below the threshold.
    const float target = 0.4f + (1280.0f - 50.0f) / (1280.0f - 100.0f) * 0.2f;
    EXPECT_NEAR(shift->targetPivot.x, target, 1e-5f);
    EXPECT_GT(panel->Pivot().x, 0.55f);
    EXPECT_LE(panel->Pivot().x, target);
    EXPECT_FLOAT_EQ(panel->Pivot().y, 0.5f) << "only the horizontal drift is on";
}

TEST_F(ScalingHelpersSceneTest, APivotShiftOnAWindowNoWiderThanItsPaddingStaysPut) {
    driver.Resize({100, 100});
    fw::UiRect* panel =
        test::Place(fw::GameObject::Create("Panel", canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto* shift = panel->Owner().AddComponent<SubtlePivotShift>();
    shift->moveVertical = true;
    driver.MoveTo(fw::Vec2{90, 10});
    driver.Frames(30);
    EXPECT_EQ(panel->Pivot(), (fw::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(std::isnan(shift->targetPivot.x));
}

TEST_F(ScalingHelpersSceneTest, ALinkedPivotFollowsItsTargetAndALinkerWithoutOneGoes) {
    fw::UiRect* panel = Box("Panel", canvas, {0, 0}, {100, 100});
    fw::UiRect* label = Box("Label", canvas, {0, 0}, {50, 50});
    label->Owner().AddComponent<PivotLinker>()->targetTransform = fw::Ref<fw::UiRect>(panel);
    fw::UiRect* loose = Box("Loose", canvas, {0, 0}, {50, 50});
    loose->Owner().AddComponent<PivotLinker>();
    panel->SetPivot({0.3f, 0.7f});
    driver.Frames(2);
    EXPECT_EQ(label->Pivot(), (fw::Vec2{0.3f, 0.7f}));
    EXPECT_EQ(loose->Owner().Get<PivotLinker>(), nullptr);
}

} // namespace
} // namespace kestal
