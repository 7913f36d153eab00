#include "ToolkitTestScene.h"
#include "framework/App.h"
#include "framework/Display.h"
#include "framework/gfx/FrameCapture.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kestal::fw {
namespace {

using testscene::ToolkitTestScene;

bool Near(const Colour& a, const Colour& b) {
    return a.SqrDistance(b.WithAlpha(a.a)) < 0.0005f;
}

class ToolkitSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetForTests();
        EventSystem::ResetForTests();
        Display::SetScreen(ToolkitTestScene::Width, ToolkitTestScene::Height);
        _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, ToolkitTestScene::Width, ToolkitTestScene::Height,
                                                      32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
        _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()), SDL_DestroyRenderer);
        App::SetRenderer(_renderer.get());
        EventSystem::Install();
        EventSystem::SetDragThreshold(10);
        _canvas = ToolkitTestScene::Build();
        Frame();
    }
    void TearDown() override {
        EventSystem::ResetForTests();
        App::ResetForTests();
    }

    void Frame() { App::RunFrame(1.0 / 60.0); }
    // Frames of motion only: drawing them would only slow the test.
    void Settle(int frames) {
        App::SetRenderer(nullptr);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
        App::SetRenderer(_renderer.get());
    }
    Colour Pixel(int x, int y) const { return FrameCapture::PixelAt(_renderer.get(), x, y); }
    GameObject* Find(const std::string& path) const {
        GameObject* object = _canvas;
        std::size_t at = 0;
        while (object && at <= path.size()) {
            const std::size_t slash = path.find('/', at);
            object = object->FindChild(path.substr(at, slash - at));
            if (slash == std::string::npos) {
                break;
            }
            at = slash + 1;
        }
        return object;
    }
    // Pixels in a screen rectangle that differ clearly from a colour.
    int PixelsUnlike(const Rect& area, const Colour& colour) const {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Max().y); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Max().x); ++x) {
                count += Pixel(x, y).SqrDistance(colour.WithAlpha(1)) > 0.05f ? 1 : 0;
            }
        }
        return count;
    }
    void Drag(Vec2 from, Vec2 to) {
        const float h = ToolkitTestScene::Height;
        App::PushEvent(InputEvent::PointerDown(-1, from.x, h - from.y));
        Frame();
        for (int step = 1; step <= 4; ++step) {
            const Vec2 at = Vec2::Lerp(from, to, step / 4.0f);
            App::PushEvent(InputEvent::PointerMove(-1, at.x, h - at.y));
            Frame();
        }
        App::PushEvent(InputEvent::PointerUp(-1, to.x, h - to.y));
        Frame();
    }

    std::shared_ptr<SDL_Surface> _surface;
    std::shared_ptr<SDL_Renderer> _renderer;
    GameObject* _canvas = nullptr;
};

TEST_F(ToolkitSceneTest, NestedPanelsAreLaidOutAndDrawnInOrder) {
    EXPECT_EQ(Find("Outer/Middle")->Get<UiRect>()->Size(), (Vec2{460, 320}));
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
        ASSERT_FALSE(text->Layout().runs.empty()) << line.culture;
        EXPECT_GT(text->Layout().size.x, 60.0f) << line.culture;
        const auto corners = object->Get<UiRect>()->WorldCorners();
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
    Drag({270, 250}, {270, 350});
    Settle(120);
    const float moved = scroll->content->AnchoredPosition().y;
    EXPECT_GT(moved, 50.0f);
    EXPECT_LE(moved, 280.5f);
    // Pulled past its end, the content springs back inside.
    Drag({270, 250}, {270, 800});
    Settle(180);
    EXPECT_NEAR(scroll->content->AnchoredPosition().y, 280.0f, 1.0f);
}

TEST_F(ToolkitSceneTest, SliderShowsItsValueAndFollowsThePointer) {
    EXPECT_TRUE(Near(Pixel(120, 70), Colour::FromBytes(230, 200, 70)));
    EXPECT_TRUE(Near(Pixel(300, 70), Colour::FromBytes(50, 50, 60)));
    auto* slider = Find("Slider")->Get<Slider>();
    float heard = -1;
    Connection listening = slider->onValueChanged.Connect([&](float v) { heard = v; });
    Drag({100, 70}, {370, 70});
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);
    EXPECT_NEAR(heard, slider->Value(), 1e-6f);
    slider->SetValueWithoutNotify(0.1f);
    EXPECT_NEAR(heard, 0.75f, 0.01f);
}

TEST_F(ToolkitSceneTest, DraggedImageMovesAndThePictureIsKept) {
    Drag({70, 450}, {170, 450});
    EXPECT_TRUE(Near(Pixel(170, 450), ToolkitTestScene::DraggableColour));
    EXPECT_TRUE(Near(Pixel(70, 450), ToolkitTestScene::Background));
    const auto file = ToolkitTestScene::ArtefactDir() / "toolkit-scene.png";
    ASSERT_TRUE(FrameCapture::SavePng(_renderer.get(), file));
    std::cout << "picture: " << file << "\n";
}

} // namespace
} // namespace kestal::fw
