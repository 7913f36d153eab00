/*
 * Opens the game scene at each phone screen size, feeds it touches, wheel events and time, and
 * reads the camera and the table's view components back. The screen size and the extra cards are
 * set up in the fixture's constructor, before Start() builds the scene. Zoom and camera position
 * carry over from step to step within a test, so later checks measure from values recorded just
 * before them. Points are given in screen pixels with y counted from the bottom.
 */
#include "content/model/Source.h"
#include "content/services/Registry.h"
#include "engine/ElementStacksManager.h"
#include "framework/App.h"
#include "framework/GameObject.h"
#include "framework/InputEvent.h"
#include "framework/Scene.h"
#include "framework/Scenes.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Image.h"
#include "game/EndGameAnimController.h"
#include "game/SpeedController.h"
#include "game/TabletopManager.h"
#include "tabletop/Choreographer.h"
#include "tabletop/IntermittentAnimatableController.h"
#include "tabletop/camera/CameraScrollRectTwo.h"
#include "tabletop/camera/CameraZoomTest.h"
#include "tabletop/camera/ScrollRectMouseMover.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTemplate.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/highlights/HighlightLocation.h"
#include "tabletop/highlights/HighlightLocationsController.h"
#include "tests/game/GameSceneTest.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestal::test {
namespace {

using Pointer = SceneDriver::Pointer;

// The table's own views as the game scene joins them: the camera's zoom,
// pan and edge scrolling, the marked place of the loft and the ambient
// stirring of the cards, at each phone shape.
class GameTableViewsSceneTest : public GameSceneTest,
                                public ::testing::WithParamInterface<SceneDriver::ScreenSize> {
protected:
    // Runs before any test body, so the elements and the screen size are known when Start() opens
    // the scene. GetParam() can already be read here, as the parameter is set before the fixture
    // is built.
    GameTableViewsSceneTest() {
        content.AddElement("generichq").Label = "A Loft over the Chandlery";
        // Its art has frames to stir.
        content.AddElement("ingredient_ember").Label = "Ember";
        driver.Resize(GetParam());
    }

    // Dereferences the main camera without a check, so it is meant for use after Start().
    fw::Camera& TheCamera() const { return *fw::Camera::Main(); }
    float FieldOfView() const { return Manager().tableZoom->FieldOfView(); }

    // A point of the screen where nothing but the cloth lies.
    fw::Vec2 BareCloth() const {
        // Probes a grid over the middle of the screen in steps of a twentieth and returns the
        // first point whose hit object is the cloth. On a screen of 1600 by 720 the first probe is
        // at about (480, 216). The answer holds only for the current view: once the camera moves
        // or zooms, a card may lie there.
        const SceneDriver::ScreenSize screen = driver.Screen();
        for (float y = 0.3f; y < 0.8f; y += 0.05f)
            for (float x = 0.3f; x < 0.8f; x += 0.05f) {
                const fw::Vec2 point{x * screen.width, y * screen.height};
                if (fw::GameObject* hit = driver.ObjectAt(point); hit && hit->Name() == "Cover")
                    return point;
            }
        // ADD_FAILURE() marks the test as failed without returning, which a function with a return
        // value needs; the caller then goes on with the default point.
        ADD_FAILURE() << "no bare cloth in the middle of the screen";
        return {};
    }

    void Wheel(fw::Vec2 at, float notches) {
        fw::InputEvent wheel = fw::InputEvent::Of(fw::InputEventType::Wheel);
        // Input events count from the top of the screen.
        wheel.x = at.x;
        // Flips y: on a screen 720 high, a point at 216 from the bottom becomes 504 from the top.
        wheel.y = static_cast<float>(driver.Screen().height) - at.y;
        wheel.wheelY = notches;
        fw::App::PushEvent(wheel);
        driver.Frame();
    }

    // A new card laid out by the table, as a legacy's cards are.
    void Place(const std::string& elementId) {
        auto stack = Manager().tabletop->GetElementStacksManager().AddAndReturnStack(
            elementId, 1, Source::Existing(), Context(Context::ActionSource::Loading));
        // The new stack is first owned by the table's stacks manager and only then given its
        // place. The cast to a reference throws std::bad_cast if the stack is not an
        // ElementStackToken, so a wrong type cannot pass unnoticed.
        Registry().Retrieve<Choreographer>()->ArrangeTokenOnTable(dynamic_cast<ElementStackToken&>(*stack),
                                                                  Context(Context::ActionSource::Loading),
                                                                  std::nullopt, false, true);
        driver.Frames(2);
    }
};

// The binary's own table is framed as every scene test frames it: the main
// camera knows the screen it draws on.
TEST_P(GameTableViewsSceneTest, TheTableIsFramedForTheScreenItIsDrawnOn) {
    Start();
    EXPECT_EQ(TheCamera().PixelWidth(), GetParam().width);
    EXPECT_EQ(TheCamera().PixelHeight(), GetParam().height);
    // The point of the table plane (z = 0) straight in front of the camera must land in the middle
    // of the screen, which fails if the camera works with another screen size.
    const fw::Vec3 centre = TheCamera().WorldToScreen({TheCamera().position.x, TheCamera().position.y, 0});
    EXPECT_FLOAT_EQ(centre.x, GetParam().width / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, GetParam().height / 2.0f);
    EXPECT_FLOAT_EQ(FieldOfView(), 60.0f);
}

TEST_P(GameTableViewsSceneTest, PinchAndWheelZoomWithinTheRangeAndAFingerPansTheTableWhichGlidesToAStop) {
    TabletopManager& manager = Start();
    driver.Frames(5);
    const fw::Vec2 cloth = BareCloth();

    // The gap between the fingers grows from 150 to 420, which narrows the field of view.
    driver.Pinch(cloth, 150, 420, 10);
    const float pinched = FieldOfView();
    EXPECT_LT(pinched, 60.0f) << "spread fingers bring the table closer";
    EXPECT_GE(pinched, manager.tableZoom->ScaleIn());
    EXPECT_TRUE(manager.tablePan->Enabled()) << "the pan is back once the fingers lift";

    Wheel(cloth, -2);
    // A negative notch widens the view by wheelDegrees, so two of them add twice that to the
    // pinched value. The sum has to stay within ScaleOut(), or the clamp would hide the step size.
    EXPECT_NEAR(FieldOfView(), pinched + 2 * manager.tableZoom->wheelDegrees, 1e-3f);
    for (int notch = 0; notch < 30; ++notch)
        Wheel(cloth, -1);
    EXPECT_FLOAT_EQ(FieldOfView(), manager.tableZoom->ScaleOut()) << "the wheel stops at the widest view";

    // Taken after the zooming, so only the drag can account for the difference.
    const fw::Vec3 before = TheCamera().position;
    driver.Drag(cloth, cloth + fw::Vec2{-200, 0}, Pointer::Finger());
    EXPECT_GT(TheCamera().position.x, before.x) << "the table follows the finger to the left";
    EXPECT_NEAR(TheCamera().position.y, before.y, 1.0f);
    Advance(5);
    // Compares with exactly zero: a glide that merely fades would leave a small remainder and fail
    // here.
    EXPECT_EQ(manager.tablePan->velocity.x, 0.0f) << "the glide has stopped";
    driver.SavePicture("game-table-zoomed-out-and-panned");
}

TEST_P(GameTableViewsSceneTest, AHeldCardAtTheEdgeScrollsTheTableUnlessThePauseIsLocked) {
    TabletopManager& manager = Start();
    driver.Frames(5);
    // Four pixels inside the right edge, at half height, so any scrolling is sideways.
    const fw::Vec2 edge{GetParam().width - 4.0f, GetParam().height / 2.0f};

    const float startX = TheCamera().position.x;
    driver.DragAndHold("Card_ember", edge, Pointer::Finger());
    // The finger rests during these frames; the view has to keep moving because of where the card
    // is held, not because the pointer moves.
    driver.Frames(30);
    EXPECT_GT(TheCamera().position.x, startX + 10) << "the view moves toward the edge the card is held at";
    driver.Release(Pointer::Finger());
    // Lets the view come to rest, so that leftover movement is not mistaken for scrolling under
    // the lock.
    Advance(3);

    manager.LockSpeedController(true);
    EXPECT_FALSE(manager.edgeScroll->Enabled());
    // The same hold for the same 30 frames moved the view more than 10 units before; now it may
    // drift by 1 at most.
    const float lockedX = TheCamera().position.x;
    driver.DragAndHold("Card_ember", edge, Pointer::Finger());
    driver.Frames(30);
    EXPECT_NEAR(TheCamera().position.x, lockedX, 1.0f);
    driver.Release(Pointer::Finger());
    manager.LockSpeedController(false);
    EXPECT_TRUE(manager.edgeScroll->Enabled());
}

TEST_P(GameTableViewsSceneTest, TheLoftCardCarriedLightsItsPlaceWhileItsLabelShowsForItsPresence) {
    TabletopManager& manager = Start();
    HighlightLocation& place = *manager.highlightLocations->Locations().front();
    EXPECT_FALSE(place.DisplayingForPresence());
    Place("generichq");
    // The place keeps two separate states: presence while its card is on the table, and
    // interaction while that card is carried. Laying the card down must switch on only the first.
    EXPECT_TRUE(place.DisplayingForPresence());
    EXPECT_FALSE(place.HighlightingForInteraction());

    driver.DragAndHold("Card_generichq", BareCloth(), Pointer::Finger());
    driver.Frames(20);
    EXPECT_TRUE(place.HighlightingForInteraction());
    EXPECT_TRUE(place._glowMarker->Owner().IsActiveInHierarchy());
    // The card has been held for 20 frames, yet the sound is counted once, so it belongs to the
    // moment of lighting up and not to each frame.
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), std::string("HighlightLocation")), 1);
    driver.SavePicture("game-table-loft-lit");
    driver.Release(Pointer::Finger());
    driver.Frames(5);
    EXPECT_FALSE(place.HighlightingForInteraction()) << "let go, the card's place goes dark";
    EXPECT_TRUE(place.DisplayingForPresence());
}

TEST_P(GameTableViewsSceneTest, TheCardsOnTheTableStirNowAndThen) {
    TabletopManager& manager = Start();
    Place("ingredient_ember");
    const IntermittentAnimatableController& ambient = *manager.intermittentAnimatableController;
    EXPECT_TRUE(ambient.LastAnimId().empty());
    // Half a second beyond the six seconds within which a card must have stirred.
    Advance(6.5);
    EXPECT_FALSE(ambient.LastAnimId().empty()) << "one has stirred within six seconds";
}

// Zoomed all the way out and flung toward a corner, the view stops where
// it meets the table's edges: it never shows the void past the cloth.
TEST_P(GameTableViewsSceneTest, APanStopsWhereTheViewMeetsTheTablesEdge) {
    Start();
    driver.Frames(5);
    const fw::Vec2 cloth = BareCloth();
    for (int notch = 0; notch < 15; ++notch)
        Wheel(cloth, -1);
    for (int fling = 0; fling < 4; ++fling) {
        // The cloth is looked for again before each fling, since the last one has moved the view.
        // Dragging down and to the left sends the camera up and to the right.
        driver.Drag(BareCloth(), BareCloth() + fw::Vec2{-300, -150}, Pointer::Finger(), 3);
        Advance(1);
    }
    const fw::Camera& camera = TheCamera();
    // Turns pixels into world units at the table's plane, so half the screen can be added to the
    // camera's position to find the edge of the view. If, say, the table reached 1000 units from
    // its centre and half the view covered 400, the camera would have to stop at 600.
    const float unitsPerPixel = 1.0f / camera.PixelsPerUnitAt(0.0f);
    const fw::Vec2 tableHalf = TabletopTemplate::TableSize / 2.0f;
    EXPECT_NEAR(camera.position.x + camera.PixelWidth() / 2.0f * unitsPerPixel, tableHalf.x, 1.0f);
    EXPECT_NEAR(camera.position.y + camera.PixelHeight() / 2.0f * unitsPerPixel, tableHalf.y, 1.0f);
    driver.SavePicture("game-table-at-its-corner");
}

// A window made squarer takes the wider range of views, the view keeping
// its share of it; back at the phone's shape, the phone's range again.
TEST_P(GameTableViewsSceneTest, AWindowResizedToASquarerShapeTakesTheWiderRange) {
    TabletopManager& manager = Start();
    const float phoneIn = manager.tableZoom->ScaleIn();
    const float phoneOut = manager.tableZoom->ScaleOut();
    // Where the view lies within the range, from 0 at the closest to 1 at the widest. A share of
    // 0.5 would become 68.5 degrees in the squarer window, halfway between 32 and 105.
    const float share = (FieldOfView() - phoneIn) / (phoneOut - phoneIn);
    driver.Resize({960, 720});
    driver.Frame();
    EXPECT_FLOAT_EQ(manager.tableZoom->ScaleIn(), 32.0f);
    EXPECT_FLOAT_EQ(manager.tableZoom->ScaleOut(), 105.0f);
    EXPECT_NEAR(FieldOfView(), 32.0f + share * (105.0f - 32.0f), 1e-3f);
    driver.Resize(GetParam());
    driver.Frame();
    EXPECT_FLOAT_EQ(manager.tableZoom->ScaleIn(), phoneIn);
    // The share survives both resizes, so the view returns to its starting 60 degrees and does not
    // drift.
    EXPECT_NEAR(FieldOfView(), 60.0f, 1e-3f);
}

// The end of a run takes the pinch away and closes the view in on the
// burning table.
TEST_P(GameTableViewsSceneTest, TheEndOfARunZoomsInOnTheTableAndTakesThePinchAway) {
    fw::Scenes::Register(EndGameAnimController::EndSceneNumber, "EndScene",
                         [](fw::Scene& scene) { scene.CreateObject("EndScreen"); });
    TabletopManager& manager = Start();
    const float before = FieldOfView();
    // EndGame() hands back work for Run() to carry out over time, so its effects are read only
    // after the saves are finished and a second has passed.
    manager.Run(manager.EndGame(compendium->GetEndingById("fin"), *Situation("work").controller));
    FinishSaves();
    Advance(1);
    EXPECT_FALSE(manager.tableZoom->enablePlayerZoom);
    EXPECT_LT(FieldOfView(), before);
    const float ending = FieldOfView();
    // Drawing the fingers together from 420 to 150 would normally widen the view. The check allows
    // a smaller value, since the closing in may still be under way.
    driver.Pinch(fw::Vec2{GetParam().width / 2.0f, GetParam().height / 2.0f}, 420, 150, 10);
    EXPECT_LE(FieldOfView(), ending) << "no pinch widens the view again";
}

// Only the width tells the test names apart, as in "1600x720", and names within a suite must be
// unique, so no two screens may share a width.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, GameTableViewsSceneTest,
                         ::testing::ValuesIn(SceneDriver::PhoneScreens()),
                         [](const auto& shape) { return std::to_string(shape.param.width) + "x720"; });

} // namespace
} // namespace kestal::test
