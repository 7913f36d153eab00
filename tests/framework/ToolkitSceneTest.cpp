/*
 * Builds the toolkit scene afresh for each test, runs it through a scene driver and checks both
 * the pixels drawn and the state of the components. The driver supplies frames, pointer drags and
 * pixel reads, while object lookups go through paths below "TestCanvas". Expected positions are
 * worked out by hand from the sizes in ToolkitTestScene::Build, in pixels with y counted upwards,
 * so a change to the layout there means new numbers here.
 */
#include "ToolkitTestScene.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace kestal::fw {
namespace {

using testscene::ToolkitTestScene;

// Takes the alpha from the drawn pixel, so only red, green and blue are compared. With channels
// from 0 to 1, one channel may be off by 5/255 (0.00038 squared) but not by 6/255 (0.00055).
bool Near(const Colour& actual, const Colour& expected) {
    return actual.SqrDistance(expected.WithAlpha(actual.a)) < 0.0005f;
}

class ToolkitSceneTest : public ::testing::Test {
protected:
    ToolkitSceneTest() : _driver({.screen = {ToolkitTestScene::Width, ToolkitTestScene::Height}}) {}
    void SetUp() override {
        // The drags below travel 100 pixels or more, far beyond this threshold, so they count as
        // drags and not as clicks.
        EventSystem::SetDragThreshold(10);
        ToolkitTestScene::Build();
        // One frame must run after building, so that the first pixel read finds the scene laid out
        // and drawn.
        _driver.Frame();
    }

    Colour Pixel(int x, int y) const { return _driver.Pixel(x, y); }
    GameObject* Find(const std::string& path) const { return _driver.Find("TestCanvas/" + path); }
    // Pixels in a screen rectangle that differ clearly from a colour.
    int PixelsUnlike(const Rect& area, const Colour& colour) const {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Max().y); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Max().x); ++x) {
                // The limit is a hundred times looser than in Near, so faint blending at glyph
                // edges is not counted as text.
                count += Pixel(x, y).SqrDistance(colour.WithAlpha(1)) > 0.05f ? 1 : 0;
            }
        }
        return count;
    }
    void Drag(Vec2 from, Vec2 to) { _driver.Drag(from, to, test::SceneDriver::Pointer::LeftMouse(), 4); }

    test::SceneDriver _driver;
};

TEST_F(ToolkitSceneTest, NestedPanelsAreLaidOutAndDrawnInOrder) {
    EXPECT_EQ(Find("Outer/Middle")->Get<UiRect>()->Size(), (Vec2{460, 320}));
    // Outer is centred at (270, 730) and Middle ends at y 850, so y 930 shows only Outer. In the
    // next line x 480 lies right of the culture labels, which end at x 410.
    EXPECT_TRUE(Near(Pixel(270, 930), ToolkitTestScene::OuterPanel));
    EXPECT_TRUE(Near(Pixel(480, 700), ToolkitTestScene::MiddlePanel));
    EXPECT_TRUE(Near(Pixel(455, 565), ToolkitTestScene::InnerPanel));
    EXPECT_TRUE(Near(Pixel(5, 5), ToolkitTestScene::Background));
    // Rounded corners leave the background showing.
    EXPECT_TRUE(Near(Pixel(21, 521), ToolkitTestScene::Background));
    const auto corners = Find("Outer")->Get<UiRect>()->WorldCorners();
    EXPECT_NEAR(corners[0].x, 20, 1e-3);
    EXPECT_NEAR(corners[0].y, 520, 1e-3);
    EXPECT_NEAR(corners[2].x, 520, 1e-3);
    EXPECT_NEAR(corners[2].y, 940, 1e-3);
}

TEST_F(ToolkitSceneTest, EveryCultureShowsItsLine) {
    for (const auto& line : ToolkitTestScene::Cultures()) {
        GameObject* object = Find("Outer/Middle/Culture_" + line.culture);
        ASSERT_NE(object, nullptr) << line.culture;
        Text* text = object->Get<Text>();
        // An assertion that stops the test, because the checks after it mean little for a line
        // without any glyph runs.
        ASSERT_FALSE(text->Layout().runs.empty()) << line.culture;
        EXPECT_GT(text->Layout().size.x, 60.0f) << line.culture;
        const auto corners = object->Get<UiRect>()->WorldCorners();
        // Corners 0 and 2 are opposite (lower left and upper right), which is enough for a
        // rectangle that is not turned.
        const Rect area = Rect::MinMax(corners[0].XY(), corners[2].XY());
        EXPECT_GT(PixelsUnlike(area, ToolkitTestScene::MiddlePanel), 80) << line.culture;
    }
}

TEST_F(ToolkitSceneTest, ScrollViewClipsItsRowsAndScrollsByDrag) {
    auto* scroll = Find("ScrollView")->Get<ScrollRect>();
    EXPECT_EQ(scroll->ViewBounds().Size(), (Vec2{460, 200}));
    EXPECT_EQ(scroll->ContentBounds().height, 480);
    // Row 5 would reach below the view; the mask cuts it off.
    EXPECT_TRUE(Near(Pixel(270, 195), ToolkitTestScene::Background));
    // Dragging upwards moves the content up and brings later rows into view. The frames after it
    // let the motion settle; the furthest resting place is 480 - 200 = 280.
    Drag({270, 250}, {270, 350});
    _driver.Frames(120);
    const float moved = scroll->content->AnchoredPosition().y;
    EXPECT_GT(moved, 50.0f);
    EXPECT_LE(moved, 280.5f);
    // Pulled past its end, the content springs back inside.
    Drag({270, 250}, {270, 800});
    _driver.Frames(180);
    EXPECT_NEAR(scroll->content->AnchoredPosition().y, 280.0f, 1.0f);
}

TEST_F(ToolkitSceneTest, SliderShowsItsValueAndFollowsThePointer) {
    // The track spans x 70 to 470, so the starting value 0.25 fills it up to x 170: 120 is fill
    // and 300 is bare track.
    EXPECT_TRUE(Near(Pixel(120, 70), Colour::FromBytes(230, 200, 70)));
    EXPECT_TRUE(Near(Pixel(300, 70), Colour::FromBytes(50, 50, 60)));
    auto* slider = Find("Slider")->Get<Slider>();
    // Starts far from the expected 0.75, so a listener that is not called fails the check.
    float heard = -1;
    Connection listening = slider->onValueChanged.Connect([&](float value) { heard = value; });
    // Ends at (370 - 70) / 400 = 0.75 of the track.
    Drag({100, 70}, {370, 70});
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);
    EXPECT_NEAR(heard, slider->Value(), 1e-6f);
    slider->SetValueWithoutNotify(0.1f);
    // Still the dragged value, which shows that the silent setter did not reach the listener.
    EXPECT_NEAR(heard, 0.75f, 0.01f);
}

TEST_F(ToolkitSceneTest, DraggedImageMovesAndThePictureIsKept) {
    Drag({70, 450}, {170, 450});
    // The circle has a radius of 40, so this holds for a move of about 60 to 140 pixels; distance
    // lost to the drag threshold does not break it.
    EXPECT_TRUE(Near(Pixel(170, 450), ToolkitTestScene::DraggableColour));
    EXPECT_TRUE(Near(Pixel(70, 450), ToolkitTestScene::Background));
    std::cout << "picture: " << _driver.SavePicture("toolkit-scene") << "\n";
}

} // namespace
} // namespace kestal::fw
