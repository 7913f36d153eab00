/*
 * Checks how the end screen's row is sized and centred, on a small canvas built by hand for each
 * of four screen widths. One frame lets the layout set the canvas scale, the text's width and both
 * positions. These are then compared with numbers worked out from the screen width and the
 * layout's scale per pixel.
 */
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/UiRect.h"
#include "frontend/screens/EndScreenLayout.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <optional>

namespace kestal {
namespace {

// The row of picture, gutter and text on screens from small to very wide:
// with the camera's width setting the scale, the canvas is always 1770
// units across, so only a narrow screen squeezes the text.
TEST(EndScreenLayoutSceneTest, TheTextStaysBetweenItsLimitsAndTheRowIsCentred) {
    struct Case {
        int width;
        float textWidth;
    };
    // Before the limits the text width is (width - 550) / scale. At 800 that is 250 / 0.452, about
    // 553, and stands; at 1280 it is about 1009 and is cut to 1000, as at 3840; at 500 it is
    // negative and is raised to 400.
    const Case cases[] = {
        {800, (800 - 150 - 400) / (800 * 0.000565f)}, {1280, 1000}, {3840, 1000}, {500, 400}};
    for (const Case& testCase : cases) {
        test::SceneDriver driver({.screen = {testCase.width, 720}});
        // Held in an optional so that reset() can end the scope after the references are set and
        // before the first frame.
        std::optional<fw::BuildScope> building(std::in_place);
        fw::GameObject* root = test::OverlayCanvas("EndScreen");
        auto* scaler = root->Get<fw::CanvasScaler>();
        fw::UiRect* picture =
            test::Place(fw::GameObject::Create("Art", root), {0, 0.5f}, {0, 0.5f}, {}, {400, 400});
        // Anchor and pivot both sit on the left edge, so the anchored x read below is the distance
        // from the canvas's left side to the picture's.
        picture->SetPivot({0, 0.5f});
        fw::UiRect* text =
            test::Place(fw::GameObject::Create("Text", root), {0, 0.5f}, {0, 0.5f}, {}, {600, 500});
        text->SetPivot({0, 0.5f});
        auto* layout = root->AddComponent<EndScreenLayout>();
        layout->canvasScaler = fw::Ref<fw::CanvasScaler>(scaler);
        layout->image = fw::Ref<fw::UiRect>(picture);
        layout->content = fw::Ref<fw::UiRect>(text);
        layout->camera = fw::Camera::Main();
        building.reset();
        driver.Frame();

        const float scale = static_cast<float>(testCase.width) * EndScreenLayout::ScalePerPixel;
        SCOPED_TRACE(testing::Message() << testCase.width << " px");
        EXPECT_FLOAT_EQ(root->Get<fw::Canvas>()->ScaleFactor(), scale);
        EXPECT_NEAR(text->Size().x, testCase.textWidth, 0.01f);
        const float rowWidth = 400 + 50 + text->Size().x;
        const float canvasWidth = static_cast<float>(testCase.width) / scale;
        // At 800 the canvas is about 1769.9 wide and the row 1003.1, which leaves about 383.4 on
        // the left.
        EXPECT_NEAR(picture->AnchoredPosition().x, (canvasWidth - rowWidth) / 2, 0.01f);
        // The text starts after the picture's 400 and the gutter's 50.
        EXPECT_NEAR(text->AnchoredPosition().x, picture->AnchoredPosition().x + 450, 0.01f);
    }
}

} // namespace
} // namespace kestal
