/*
 * Drives a small card table with simulated mouse, touch and pinch input to check SceneDriver
 * itself. Follower and DropRecorder turn the events that reach them into lines of the fixture's
 * journal, and the tests compare those lines in order, clearing the journal between gestures.
 * Other checks compare screen points before and after a gesture. Where a gesture cannot do what
 * was asked, the test expects the driver to report a test failure with a given text.
 */
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/Time.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/Image.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/PointerHandlers.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace kestal {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using Pointer = test::SceneDriver::Pointer;

// Gives "mouse -1" for the left button and "finger 0" for the first touch, so the journal tells
// the pointers apart.
std::string Who(const fw::PointerEventData& event) {
    return (event.fromTouch ? "finger " : "mouse ") + std::to_string(event.pointerId);
}

// Follows the pointer that drags it across its parent's plane, keeping the
// point where it was picked up under the pointer, and lets the pointer
// through to what lies below while dragged.
class Follower : public fw::Component,
                 public fw::IBeginDragHandler,
                 public fw::IDragHandler,
                 public fw::IEndDragHandler,
                 public fw::IPointerClickHandler {
public:
    explicit Follower(std::vector<std::string>& journal) : _journal(journal) {}

    // Measures the grab offset from the press position, since the pointer has already moved by the
    // time a drag begins. A card at x = -420 pressed at -410 keeps an offset of -10, so with the
    // pointer at 250 it stands at 240.
    void OnBeginDrag(fw::PointerEventData& event) override {
        _journal.push_back("begin " + Owner().Name() + " by " + Who(event) +
                           (fw::Input::KeyHeld("Left Shift") ? " with shift" : ""));
        _grab = Get<fw::UiRect>()->AnchoredPosition() - PointOnParent(event.pressPosition);
        // The card stays under the pointer while dragged; if it still blocked raycasts, it would
        // hide the slot from the drop.
        Get<fw::CanvasGroup>()->blocksRaycasts = false;
    }
    // The position is worked out afresh from the pointer and the fixed offset, so no error builds
    // up over many small moves.
    void OnDrag(fw::PointerEventData& event) override {
        Get<fw::UiRect>()->SetAnchoredPosition(PointOnParent(event.position) + _grab);
    }
    // Comes after the drop, as the journal order shows, so the card is still out of the way when
    // the slot is looked for. It also runs for a cancelled drag, which makes the card hittable
    // again.
    void OnEndDrag(fw::PointerEventData&) override {
        _journal.push_back("end " + Owner().Name());
        Get<fw::CanvasGroup>()->blocksRaycasts = true;
    }
    void OnPointerClick(fw::PointerEventData& event) override {
        _journal.push_back("click " + Owner().Name() + " x" + std::to_string(event.clickCount) + " by " +
                           Who(event));
    }

private:
    // The table is seen in perspective, so a distance in pixels is not a distance on the table;
    // the point has to be projected onto the parent's plane. Where the projection gives no point,
    // the parent's origin is used.
    fw::Vec2 PointOnParent(fw::Vec2 screen) const {
        return Get<fw::UiRect>()->ParentRect()->ScreenToLocal(screen).value_or(fw::Vec2{});
    }

    // Held by reference: the component writes straight into the fixture's list, which has to exist
    // for as long as events can arrive.
    std::vector<std::string>& _journal;
    fw::Vec2 _grab;
};

class DropRecorder : public fw::Component, public fw::IDropHandler {
public:
    explicit DropRecorder(std::vector<std::string>& journal) : _journal(journal) {}
    // Owner is the object dropped on, while pointerDrag is the one being carried.
    void OnDrop(fw::PointerEventData& event) override {
        _journal.push_back("drop " + event.pointerDrag->Name() + " on " + Owner().Name());
    }

private:
    std::vector<std::string>& _journal;
};

// One card's data: the id becomes part of the object name, as in "Card_ash", and the position is
// in the table's units, not pixels.
struct CardLook {
    const char* id;
    const char* label;
    const char* culture;
    fw::Colour art;
    fw::Vec2 position;
};

// The labels cover Latin, Cyrillic and Chinese script, each with its own culture.
const CardLook cards[] = {
    {"ash", "Ash", "en", fw::Colour::FromBytes(120, 120, 130), {-420, 140}},
    {"ember", "Уголёк", "ru", fw::Colour::FromBytes(220, 110, 50), {-220, 140}},
    {"frost", "霜花", "zh-hans", fw::Colour::FromBytes(120, 190, 230), {-420, -170}},
};

// A table seen through the perspective camera, three cards and a slot on
// it, and an overlay with a title, as the game scene lays them out.
class SceneDriverSceneTest : public ::testing::Test {
protected:
    // The screen is a parameter so that the suite run over several phone sizes can reuse this
    // scene.
    explicit SceneDriverSceneTest(test::SceneDriver::ScreenSize screen = test::SceneDriver::Wide16x9)
        : driver({.screen = screen}) {
        fw::Camera::Main()->position = {0, 0, -700};
        fw::GameObject* table =
            test::Panel("Table", nullptr, {0, 0}, {2400, 1400}, fw::Colour::FromBytes(28, 34, 40));
        table->AddComponent<fw::Canvas>()->renderMode = fw::Canvas::RenderMode::Camera;
        test::Panel("Slot", table, {260, 0}, {170, 250}, fw::Colour::FromBytes(28, 67, 98), 14)
            ->AddComponent<DropRecorder>(journal);
        for (const CardLook& look : cards) {
            AddCard(table, look);
        }
        fw::GameObject* hud = test::OverlayCanvas("Hud");
        hud->Get<fw::Canvas>()->sortOrder = 1;
        fw::UiRect* title =
            test::Label("Title", hud, {24, -20}, {480, 50}, "Kestal: the scene driver", "en", 30)
                ->Rectangle();
        // With anchors and pivot both in the top left corner, the offset (24, -20) means 24 right
        // and 20 down from that corner on a screen of any size.
        title->SetAnchors({0, 1}, {0, 1});
        title->SetPivot({0, 1});
        driver.Frame();
    }

    void AddCard(fw::GameObject* table, const CardLook& look) {
        fw::GameObject* card = test::Panel(std::string("Card_") + look.id, table, look.position, {150, 230},
                                           fw::Colour::FromBytes(236, 226, 200), 12);
        // Follower uses the CanvasGroup without a null check, so each card needs one.
        card->AddComponent<fw::CanvasGroup>();
        card->AddComponent<Follower>(journal);
        // The art covers much of the card; with its raycasts off, a press there lands on the card.
        test::Panel("Art", card, {0, 25}, {126, 150}, look.art, 8)->Get<fw::Image>()->raycastTarget = false;
        fw::Text* label = test::Label("Label", card, {0, -82}, {140, 44}, look.label, look.culture, 24);
        label->SetColour(fw::Colour::FromBytes(30, 30, 36));
        label->SetAlignment(fw::HorizontalAlign::Center, fw::VerticalAlign::Middle);
    }
    // Both results are dereferenced unchecked, so the name has to belong to an object that has a
    // screen point.
    fw::Vec2 ScreenPoint(std::string_view name) const { return *driver.ScreenPoint(*driver.Find(name)); }

    test::SceneDriver driver;
    std::vector<std::string> journal;
};

class SceneDriverScreensTest : public SceneDriverSceneTest,
                               public ::testing::WithParamInterface<test::SceneDriver::ScreenSize> {
protected:
    SceneDriverScreensTest() : SceneDriverSceneTest(GetParam()) {}
};

TEST_P(SceneDriverScreensTest, MouseAndFingerDragCardsWhereTheyAreSentAndThePictureIsKept) {
    driver.Drag("Card_ash", "Slot");
    // Taken before the drag, since the card's own screen point moves with it. The spot is 80 px
    // right of the card and 260 px below it, away from the slot, which is why the journal has no
    // second drop.
    const fw::Vec2 target = ScreenPoint("Card_ember") + fw::Vec2{80, -260};
    driver.Drag(driver.Card("ember"), target, Pointer::Finger(0));
    EXPECT_THAT(journal, ElementsAre("begin Card_ash by mouse -1", "drop Card_ash on Slot", "end Card_ash",
                                     "begin Card_ember by finger 0", "end Card_ember"));
    // Within a pixel rather than equal, because the points pass through the perspective projection
    // and back.
    const fw::Vec2 onSlot = ScreenPoint("Card_ash") - ScreenPoint("Slot");
    EXPECT_LT(onSlot.Magnitude(), 1.0f);
    EXPECT_LT((ScreenPoint("Card_ember") - target).Magnitude(), 1.0f);
    // The frost card lifts towards the camera: bigger on screen, still hit.
    driver.Card("frost")->Get<fw::UiRect>()->SetAnchoredPosition3D({-420, -170, -60});
    // The camera is 700 units back, so at -60 the card is 640 away and looks about 700 / 640 =
    // 1.09 times as large.
    driver.Frame();
    EXPECT_EQ(driver.ObjectAt("Card_frost"), driver.Card("frost"));
    std::cout << "picture: " << driver.SavePicture("scene-driver-table") << "\n";
}

INSTANTIATE_TEST_SUITE_P(Phones, SceneDriverScreensTest,
                         ::testing::ValuesIn(test::SceneDriver::PhoneScreens()), [](const auto& testInfo) {
                             // A screen 1600 wide and 720 high gives the suffix "1600x720";
                             // googletest needs suffixes to be unique and made of letters, digits
                             // or underscores.
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

TEST_F(SceneDriverSceneTest, RightButtonNeverDragsAndShiftIsHeldThroughALeftDrag) {
    const fw::Vec2 before = ScreenPoint("Card_ash");
    driver.Drag("Card_ash", "Slot", Pointer::RightMouse());
    // Only a drag start is ruled out; other entries from the right button would be accepted.
    EXPECT_THAT(journal, Not(Contains("begin Card_ash by mouse -2")));
    EXPECT_EQ(ScreenPoint("Card_ash"), before);
    journal.clear();
    driver.Drag("Card_ash", "Slot", Pointer::LeftMouse().WithShift());
    EXPECT_THAT(journal, ElementsAre("begin Card_ash by mouse -1 with shift", "drop Card_ash on Slot",
                                     "end Card_ash"));
    // The driver lets go of shift at the end of the gesture, so it cannot leak into the next one.
    EXPECT_FALSE(fw::Input::KeyHeld("Left Shift"));
}

TEST_F(SceneDriverSceneTest, ACancelledTouchAndTheBackgroundEndDragsWithoutADrop) {
    driver.DragAndHold("Card_ash", "Slot", Pointer::Finger(0));
    EXPECT_THAT(journal, ElementsAre("begin Card_ash by finger 0"));
    // The finger is over the slot at this point, so a normal release would have dropped the card
    // there.
    driver.Cancel(Pointer::Finger(0));
    EXPECT_THAT(journal, ElementsAre("begin Card_ash by finger 0", "end Card_ash"));
    journal.clear();
    driver.DragAndHold("Card_ember", "Slot");
    // Going to the background ends the mouse drag in the same way: an end without a drop.
    driver.SendToBackground();
    driver.BringToForeground();
    EXPECT_THAT(journal, ElementsAre("begin Card_ember by mouse -1", "end Card_ember"));
    EXPECT_EQ(fw::EventSystem::Pointer(0), nullptr);
}

TEST_F(SceneDriverSceneTest, DoubleTapIsTwoClicksAndATapIsNotADrag) {
    driver.DoubleTap("Card_frost", Pointer::Finger(1));
    EXPECT_THAT(journal, ElementsAre("click Card_frost x1 by finger 1", "click Card_frost x2 by finger 1"));
    journal.clear();
    // A tap with another pointer starts counting at one again instead of going on from the double
    // tap.
    driver.Tap(driver.Card("frost"));
    EXPECT_THAT(journal, ElementsAre("click Card_frost x1 by mouse -1"));
    // Two pixels are too few to start a drag. The check passes only if the driver reports a
    // failure with this text.
    EXPECT_NONFATAL_FAILURE(driver.Drag("Card_ash", ScreenPoint("Card_ash") + fw::Vec2{2, 0}),
                            "inside the drag threshold");
}

TEST_F(SceneDriverSceneTest, PinchSpreadsTwoFingersAroundASpot) {
    float scale = 1.0f;
    int pinches = 0;
    // The first callback keeps the latest scale; the second counts, and one gesture has to count
    // once.
    fw::EventSystem::Pinch().Subscribe([&](const fw::PinchRecognizer& pinch) { scale = pinch.Scale(); },
                                       [&](const fw::PinchRecognizer&) { ++pinches; });
    // Fingers going from 100 to 300 apart give a scale of 300 / 100 = 3.
    driver.Pinch("Slot", 100, 300);
    EXPECT_NEAR(scale, 3.0f, 0.01f);
    EXPECT_EQ(pinches, 1);
    EXPECT_TRUE(fw::Input::PointersDown().empty());
}

TEST_F(SceneDriverSceneTest, GameTimeAdvancesByExactAmounts) {
    fw::Time::SetScale(0.5f);
    const double start = fw::Time::Now();
    // The amount is in game seconds: at half speed, 1.234 of them take 2.468 unscaled seconds.
    driver.AdvanceGameTime(1.234);
    EXPECT_NEAR(fw::Time::Now() - start, 1.234, 1e-5);
    // At scale zero no number of frames would reach the requested time, so a failure is expected.
    fw::Time::SetScale(0.0f);
    EXPECT_NONFATAL_FAILURE(driver.AdvanceGameTime(1), "stands still");
}

TEST_F(SceneDriverSceneTest, FindsByNameAndPathAndSaysWhatIsMissing) {
    EXPECT_EQ(driver.Find("Card_ember/Label"), driver.Card("ember")->FindChild("Label"));
    driver.Card("frost")->SetActive(false);
    // A card that is switched off can still be looked up.
    EXPECT_NE(driver.Card("frost"), nullptr);
    // A plain lookup gives null for a missing object, while a gesture on one reports a failure.
    EXPECT_EQ(driver.Find("Card_ember/Nothing"), nullptr);
    EXPECT_NONFATAL_FAILURE(driver.Tap("Card_gone"), "No object \"Card_gone\"");
}

TEST_F(SceneDriverSceneTest, AResizedScreenKeepsEveryObjectWhereThePointerFindsIt) {
    driver.Resize(test::SceneDriver::Phone20x9);
    EXPECT_EQ(fw::Camera::Main()->PixelWidth(), 1600);
    // Screen points are worked out from the name at each call, so the new size needs no change in
    // the test.
    EXPECT_EQ(driver.ObjectAt("Card_ash"), driver.Card("ash"));
    driver.Drag("Card_ash", "Slot");
    EXPECT_THAT(journal, Contains("drop Card_ash on Slot"));
}

} // namespace
} // namespace kestal
