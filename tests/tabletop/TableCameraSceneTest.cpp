#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/UiRect.h"
#include "tabletop/camera/CameraScrollRectTwo.h"
#include "tabletop/camera/CameraZoomTest.h"
#include "tabletop/camera/ScrollRectMouseMover.h"
#include "tabletop/camera/TableCamera.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/TableZoomLock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kestal {
namespace {

using Pointer = test::SceneDriver::Pointer;
using Screen = test::SceneDriver::ScreenSize;

std::shared_ptr<Compendium> CameraContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash");
    content.AddElement("dropzone");
    return content.Build();
}

// The table with its camera controls as the game scene sets them up, one
// card near the middle, on a screen of a given shape and density.
class TableCameraScene {
public:
    explicit TableCameraScene(Screen screen = test::SceneDriver::Phone20x9, float dpi = 160.0f)
        : driver({.screen = screen, .dpi = dpi}), table(CameraContent()) {
        card = &table.Place("ash", 1, {-200, 0});
        controls = TableCamera::Attach(*table.Table().Owner().Parent());
        driver.Frame();
    }
    ~TableCameraScene() { TableZoomLock::ResetForTests(); }

    fw::Camera& Camera() const { return *fw::Camera::Main(); }
    CameraZoomTest& Zoom() const { return *controls.zoom; }
    CameraScrollRectTwo& Pan() const { return *controls.pan; }
    fw::Vec2 Centre() const { return {driver.Screen().width / 2.0f, driver.Screen().height / 2.0f}; }
    // The table point under a screen point.
    fw::Vec2 TableAt(fw::Vec2 screen) const {
        const auto hit = Camera().ScreenToWorldOnPlane(screen);
        return {hit->x, hit->y};
    }
    // A point of bare cloth, clear of the card.
    fw::Vec2 Cloth() const { return Centre() + fw::Vec2{200, 100}; }

    test::SceneDriver driver;
    test::CardTable table;
    ElementStackToken* card = nullptr;
    TableCamera controls;
};

TEST(TableCameraSceneTest, PhonesZoomAboutTwoAndAHalfTimesAndSquarerScreensTakeTheWideRange) {
    struct Case {
        Screen screen;
        float in, out;
    } cases[] = {{test::SceneDriver::Phone20x9, 36, 80},
                 {test::SceneDriver::Wide16x9, 36, 80},
                 {{1024, 768}, 32, 105}};
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.screen.width);
        TableCameraScene scene(shape.screen);
        EXPECT_FLOAT_EQ(scene.Zoom().ScaleIn(), shape.in);
        EXPECT_FLOAT_EQ(scene.Zoom().ScaleOut(), shape.out);
        // Spreading far zooms in to the range's end and no further, and
        // pinching far zooms out to its other end.
        scene.driver.Pinch(scene.Centre(), 100, 700);
        scene.driver.Pinch(scene.Centre(), 100, 700);
        EXPECT_FLOAT_EQ(scene.Zoom().FieldOfView(), shape.in);
        for (int pinch = 0; pinch < 4; ++pinch)
            scene.driver.Pinch(scene.Centre(), 700, 100);
        EXPECT_FLOAT_EQ(scene.Zoom().FieldOfView(), shape.out);
    }
    // The widest phone view against the closest: about 2.5 times.
    const float range = std::tan(40.0f * 3.14159265f / 180.0f) / std::tan(18.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(range, 2.5f, 0.15f);
}

TEST(TableCameraSceneTest, APinchZoomsAboutItsMidpointWithoutPanningOrCarryingTheCardUnderAFinger) {
    TableCameraScene scene;
    const fw::Vec2 cardBefore = scene.card->RectTransform().AnchoredPosition();
    const fw::Vec2 midpoint = scene.Centre() + fw::Vec2{-300, 120};
    const float before = scene.Zoom().FieldOfView();

    // One finger starts on the card: a pinch picks nothing up.
    scene.driver.Pinch(*scene.driver.ScreenPoint(scene.card->Owner()) + fw::Vec2{150, 0}, 300, 500);
    EXPECT_LT(scene.Zoom().FieldOfView(), before);
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_EQ(scene.card->RectTransform().AnchoredPosition(), cardBefore);

    const fw::Vec2 underFingers = scene.TableAt(midpoint);
    scene.driver.Pinch(midpoint, 200, 500);
    const fw::Vec2 after = scene.TableAt(midpoint);
    EXPECT_NEAR(after.x, underFingers.x, 1.0f);
    EXPECT_NEAR(after.y, underFingers.y, 1.0f);
    // The pan was off during the pinch and back on after it, gliding nowhere.
    EXPECT_TRUE(scene.Pan().Enabled());
    const fw::Vec3 settled = scene.Camera().position;
    scene.driver.Frames(30);
    EXPECT_EQ(scene.Camera().position, settled);
}

TEST(TableCameraSceneTest, APinchTurnsTheSameAnglePerInchOfFingerTravelOnAnyScreenDensity) {
    float changes[2] = {};
    const float densities[] = {160.0f, 480.0f};
    for (int index = 0; index < 2; ++index) {
        const float dpi = densities[index];
        TableCameraScene scene(test::SceneDriver::Phone20x9, dpi);
        const float before = scene.Zoom().FieldOfView();
        // Half an inch apart to a whole inch apart.
        scene.driver.Pinch(scene.Centre(), 0.5f * dpi, 1.0f * dpi);
        changes[index] = before - scene.Zoom().FieldOfView();
    }
    EXPECT_GT(changes[0], 1.0f);
    EXPECT_NEAR(changes[0], changes[1], 0.01f);
}

TEST(TableCameraSceneTest, NoZoomWhileACardIsHeldAPanelHoldsTheLockOrThePlayerZoomIsOff) {
    enum class Block { HeldCard, Lock, Switch };
    for (Block block : {Block::HeldCard, Block::Lock, Block::Switch}) {
        SCOPED_TRACE(static_cast<int>(block));
        TableCameraScene scene;
        const float before = scene.Zoom().FieldOfView();
        if (block == Block::HeldCard)
            scene.driver.DragAndHold(scene.card->Owner().Name().c_str(), scene.Centre(), Pointer::Finger(5));
        if (block == Block::Lock)
            TableZoomLock::Hold("Settings");
        if (block == Block::Switch)
            scene.Zoom().enablePlayerZoom = false;
        scene.driver.Pinch(scene.Cloth(), 200, 500);
        EXPECT_FLOAT_EQ(scene.Zoom().FieldOfView(), before);
        EXPECT_TRUE(scene.Pan().Enabled());
    }
}

TEST(TableCameraSceneTest, AOneFingerPanFollowsTheFingerGlidesAndStopsAndClampedMovementStopsAtOnce) {
    TableCameraScene scene;
    const fw::Vec2 grabbed = scene.TableAt(scene.Cloth());
    scene.driver.Press(scene.Cloth(), Pointer::Finger());
    scene.driver.MoveTo(scene.Cloth() + fw::Vec2{-200, 0}, Pointer::Finger(), 8);
    // The table point under the finger stays under it.
    EXPECT_NEAR(scene.TableAt(scene.Cloth() + fw::Vec2{-200, 0}).x, grabbed.x, 1.0f);
    scene.driver.Release(Pointer::Finger());
    const float released = scene.Camera().position.x;
    scene.driver.Frames(10);
    EXPECT_GT(scene.Camera().position.x, released);
    scene.driver.Frames(600);
    const float stopped = scene.Camera().position.x;
    EXPECT_EQ(scene.Pan().velocity.x, 0.0f);
    scene.driver.Frame();
    EXPECT_EQ(scene.Camera().position.x, stopped);

    scene.Pan().movementType = fw::MovementType::Clamped;
    scene.driver.Drag(scene.Cloth(), scene.Cloth() + fw::Vec2{-200, 0}, Pointer::Finger());
    const float clamped = scene.Camera().position.x;
    scene.driver.Frames(5);
    EXPECT_EQ(scene.Camera().position.x, clamped);
}

TEST(TableCameraSceneTest, AScriptedZoomSettlesExactlyAndOddDurationsOrValuesNeverBreakTheCamera) {
    TableCameraScene scene;
    scene.Zoom().StartFixedZoom(0.0f, 5.0f);
    scene.driver.Frames(60 * 60, 1.0 / 10.0);
    EXPECT_EQ(scene.Zoom().currentZoom, 0.0f);
    EXPECT_FLOAT_EQ(scene.Zoom().FieldOfView(), 36.0f);
    // Settled, the pinch drives the camera again.
    scene.driver.Pinch(scene.Centre(), 500, 200);
    EXPECT_GT(scene.Zoom().FieldOfView(), 36.0f);

    scene.Zoom().StartFixedZoom(1.0f, 0.0f);
    scene.driver.Frames(3);
    EXPECT_FLOAT_EQ(scene.Zoom().FieldOfView(), 80.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    scene.Zoom().StartFixedZoom(nan, 1.0f);
    scene.Zoom().StartFixedZoom(0.5f, nan);
    scene.Zoom().SetTargetZoom(nan);
    scene.driver.Frames(3);
    EXPECT_FLOAT_EQ(scene.Zoom().FieldOfView(), 80.0f);
}

TEST(TableCameraSceneTest, APanOverARectangleWithNoSizeOrAFrameOfNoTimeStaysPut) {
    TableCameraScene scene;
    scene.table.Table().Owner().Parent()->Get<fw::UiRect>()->SetSizeDelta({0, 0});
    const fw::Vec3 before = scene.Camera().position;
    scene.Pan().PanBy({100, 100});
    scene.Pan().velocity = {500, 0};
    scene.driver.Frames(3, 0.0);
    scene.driver.Frames(3);
    EXPECT_EQ(scene.Camera().position, before);
}

// A card held at a screen point for a while; how fast the view is pushed.
class EdgeScrollSceneTest : public ::testing::Test {
protected:
    void Hold(fw::Vec2 at) { scene.driver.DragAndHold(scene.card->Owner().Name().c_str(), at); }
    float SpeedAfter(double seconds) {
        scene.driver.Frames(static_cast<int>(seconds * 60.0));
        return scene.Pan().velocity.Magnitude();
    }
    // The card let go in the middle of the screen, the view at rest.
    void LetGo() {
        scene.driver.MoveTo(scene.Centre());
        scene.driver.Release();
        scene.Pan().StopMovement();
    }
    fw::Vec2 RightEdge(float pixelsIn) const {
        return {scene.driver.Screen().width - pixelsIn, scene.driver.Screen().height / 2.0f};
    }

    TableCameraScene scene;
};

TEST_F(EdgeScrollSceneTest, AHeldCardInTheBandScrollsAfterATenthOfASecondFasterTheDeeper) {
    // The band is a tenth of the screen's height (72 px) inside each edge.
    Hold(RightEdge(60));
    scene.driver.Frames(4);
    EXPECT_EQ(scene.Pan().velocity.x, 0.0f);
    scene.driver.Frames(4);
    EXPECT_GT(scene.Pan().velocity.x, 0.0f);
    const float shallow = SpeedAfter(0.2);
    LetGo();

    Hold(RightEdge(4));
    EXPECT_GT(SpeedAfter(0.2), shallow);
    LetGo();

    Hold(RightEdge(100));
    EXPECT_EQ(SpeedAfter(0.5), 0.0f);
}

TEST_F(EdgeScrollSceneTest, TheSpeedIsCappedBothWaysAndNothingScrollsWhileTheMoverIsSwitchedOff) {
    // The glide's own slowing holds a push below 2000 units a second; a
    // lower cap shows it is reached either way.
    scene.controls.edgeScroll->maxVelocity = 300.0f;
    for (float x : {4.0f, scene.driver.Screen().width - 4.0f}) {
        Hold({x, scene.driver.Screen().height / 2.0f});
        scene.driver.Frames(120);
        EXPECT_NEAR(std::abs(scene.Pan().velocity.x), 300.0f, 300.0f * 0.04f) << x;
        LetGo();
    }
    // The speed controls switch it off while the game is held in pause.
    scene.controls.edgeScroll->SetEnabled(false);
    Hold(RightEdge(4));
    EXPECT_EQ(SpeedAfter(0.5), 0.0f);
}

TEST_F(EdgeScrollSceneTest, TheBandLiesInsideTheSafeAreaAndTheGestureInsets) {
    const int width = scene.driver.Screen().width;
    const int height = scene.driver.Screen().height;
    ScrollRectMouseMover& mover = *scene.controls.edgeScroll;
    const fw::Vec2 inside = RightEdge(120);
    EXPECT_EQ(mover.EdgeDepth(inside), 0.0f);
    fw::Display::SetSafeArea({0, 0, width - 80, height});
    EXPECT_GT(mover.EdgeDepth(inside), 0.0f);
    fw::Display::ClearSafeArea();
    mover.gestureInsetRight = 80;
    EXPECT_GT(mover.EdgeDepth(inside), 0.0f);
    Hold(inside);
    EXPECT_GT(SpeedAfter(0.3), 0.0f);
}

TEST_F(EdgeScrollSceneTest, TheArrowKeysScrollAtOnceAtFullAcceleration) {
    scene.driver.PressKey("Left");
    scene.driver.Frames(2);
    const float afterTwo = -scene.Pan().velocity.x;
    EXPECT_GT(afterTwo, 0.0f);
    scene.driver.ReleaseKey("Left");
    scene.Pan().StopMovement();
    scene.driver.PressKey("Up");
    scene.driver.Frame();
    // Two frames' full push, less the glide's slowing.
    EXPECT_NEAR(scene.Pan().velocity.y, 2 * 1000.0f / 60.0f, 2.5f);
    scene.driver.ReleaseKey("Up");
}

} // namespace
} // namespace kestal
