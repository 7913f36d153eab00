/*
 * Runs pinch gestures through the whole input path: pointer events are pushed to App, a frame is
 * run, and the listener on EventSystem's pinch changes a camera's field of view. It also checks
 * that a canvas seen through that camera turns screen points into local ones and back. The state
 * of App and EventSystem is global, so the fixture resets both before and after each test.
 */
#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/input/Touches.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kestal::fw {
namespace {

class PinchZoomSceneTest : public ::testing::Test {
protected:
    // The callbacks hold a pointer to the fixture, so no pinch may be reported once it is gone;
    // TearDown resets EventSystem before that.
    void SetUp() override {
        App::ResetForTests();
        EventSystem::ResetForTests();
        Display::SetScreen(800, 600);
        EventSystem::Install();
        _camera = std::make_shared<Camera>();
        _camera->SetPixelSize(800, 600);
        _camera->position = {0, 0, -30000};
        _camera->fieldOfView = 3.0f;
        // The way a table camera zooms: spreading fingers narrow the view.
        EventSystem::Pinch().Subscribe(
            [this](const PinchRecognizer& pinch) {
                // With a distance that grows by 8, the angle narrows by 0.08, for example from 3.0
                // to 2.92. The clamp keeps it between 2 and 4.
                _camera->fieldOfView =
                    std::clamp(_camera->fieldOfView - pinch.DistanceDelta() * 0.01f, 2.0f, 4.0f);
            },
            [this](const PinchRecognizer&) { ++_completed; });
    }
    void TearDown() override {
        EventSystem::ResetForTests();
        App::ResetForTests();
    }
    // Places two fingers evenly about x 400, so spread is half their distance. Both events are
    // pushed before the one frame, so the fingers move together. The kind of event is chosen by
    // passing one of InputEvent's factory functions.
    void Fingers(InputEvent (*make)(int, float, float, bool), float spread) {
        App::PushEvent(make(0, 400 - spread, 300, true));
        App::PushEvent(make(1, 400 + spread, 300, true));
        App::RunFrame(1.0 / 60.0);
    }

    std::shared_ptr<Camera> _camera;
    int _completed = 0;
};

TEST_F(PinchZoomSceneTest, SpreadingTwoFingersZoomsInStepByStep) {
    Fingers(&InputEvent::PointerDown, 50);
    EXPECT_EQ(Touches::Count(), 2);
    std::vector<float> views{_camera->fieldOfView};
    for (int frame = 1; frame <= 10; ++frame) {
        // Each frame adds 4 to the spread and so 8 to the distance, which makes a step of 0.08,
        // under the limit of 0.1 checked below. Ten such steps come to 0.8 and would end at 2.2,
        // so the clamp at 2 does not flatten the curve.
        Fingers(&InputEvent::PointerMove, 50.0f + frame * 4.0f);
        views.push_back(_camera->fieldOfView);
    }
    EXPECT_LT(views.back(), views.front());
    // Smooth: no frame jumps by more than the fingers moved.
    for (std::size_t i = 1; i < views.size(); ++i) {
        EXPECT_LE(views[i], views[i - 1]);
        EXPECT_LT(views[i - 1] - views[i], 0.1f);
    }
    // The fingers lift where the last move left them, 50 + 10 * 4 = 90, so lifting adds no spread.
    Fingers(&InputEvent::PointerUp, 90);
    EXPECT_EQ(_completed, 1);
    EXPECT_EQ(Touches::Count(), 0);
}

TEST_F(PinchZoomSceneTest, OneFingerNeverZooms) {
    App::PushEvent(InputEvent::PointerDown(0, 100, 100, true));
    App::RunFrame(1.0 / 60.0);
    for (int i = 0; i < 5; ++i) {
        App::PushEvent(InputEvent::PointerMove(0, 100.0f + i * 30, 100, true));
        App::RunFrame(1.0 / 60.0);
    }
    // The finger travels from x 100 to 220, and the angle must still be the one from SetUp.
    EXPECT_FLOAT_EQ(_camera->fieldOfView, 3.0f);
}

TEST_F(PinchZoomSceneTest, CameraCanvasPointsRoundTripWithinAPixel) {
    GameObject* table = GameObject::Create("Table");
    auto* tableRect = table->AddComponent<UiRect>();
    tableRect->SetSizeDelta({4000, 3000});
    auto* canvas = table->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::Camera;
    canvas->SetCamera(_camera);
    GameObject* card = GameObject::Create("Card", table);
    auto* cardRect = card->AddComponent<UiRect>();
    cardRect->SetSizeDelta({75, 115});
    // The z of -8 puts the card on the camera's side of the table, as the camera stands at z
    // -30000.
    cardRect->SetAnchoredPosition3D({120, -40, -8});
    for (float fov : {2.0f, 3.3f, 4.0f}) {
        _camera->fieldOfView = fov;
        for (Vec2 screen : {Vec2{400, 300}, Vec2{10, 590}, Vec2{777.5f, 12.25f}}) {
            // From screen to table and back to screen. The result is optional, so it is asserted
            // before it is read.
            const auto local = tableRect->ScreenToLocal(screen);
            ASSERT_TRUE(local.has_value());
            const Vec2 back =
                tableRect->WorldToScreen(tableRect->LocalToWorld().TransformPoint(Vec3(*local)));
            EXPECT_NEAR(back.x, screen.x, 1.0f);
            EXPECT_NEAR(back.y, screen.y, 1.0f);
        }
        // A point on a raised card maps back too.
        const Vec3 world = cardRect->LocalToWorld().TransformPoint({10, 20, 0});
        // The round trip the other way, from a local point to the screen and back. It comes out
        // right only if the screen point is met with the card's own plane and not with that of the
        // table 8 behind it.
        const auto local = cardRect->ScreenToLocal(cardRect->WorldToScreen(world));
        ASSERT_TRUE(local.has_value());
        EXPECT_NEAR(local->x, 10, 1.0f);
        EXPECT_NEAR(local->y, 20, 1.0f);
    }
}

} // namespace
} // namespace kestal::fw
