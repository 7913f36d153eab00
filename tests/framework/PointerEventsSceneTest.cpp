/*
 * Sends mouse and touch events through App and checks which handlers hear them and in what order.
 * Recorder components on the targets write into one log owned by the fixture, so the order of
 * events across several objects can be compared. Down, Move and Up only queue an event; the
 * handlers run when Frame is called. Some tests compare the whole log, and others filter it or
 * count entries where hover or the order does not matter.
 */
#include "UiSceneFixture.h"
#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/input/Touches.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/Image.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/PointerHandlers.h"
#include "framework/ui/UiRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestal::fw {
namespace {

using ::testing::ElementsAre;

// Writes "<object>:<event>" for every pointer event it hears.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // Keeps a reference, not a copy: all recorders of a test share the log, which must outlive
    // them.
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    // The click count is part of the entry, so the second tap of a double click reads "A:click2".
    void OnPointerClick(PointerEventData& data) override { Note("click" + std::to_string(data.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }

private:
    void Note(const std::string& what) { _log.push_back(Owner().Name() + ":" + what); }
    std::vector<std::string>& _log;
};

class PointerEventsSceneTest : public UiSceneFixture {
protected:
    PointerEventsSceneTest() : UiSceneFixture(400, 300) {}
    // The threshold is set after the base class has prepared the scene. A press has to move
    // further than 10 before it becomes a drag.
    void SetUp() override {
        UiSceneFixture::SetUp();
        EventSystem::SetDragThreshold(10);
    }

    // A 100x100 target centred at (x, y) of the 400x300 screen (y up).
    GameObject* Target(const std::string& name, GameObject* parent, float x, float y, bool record = true) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<UiRect>();
        object->AddComponent<Image>();
        if (record) {
            object->AddComponent<Recorder>(_log);
        }
        // Positions are anchored relative to the parent's centre, and the canvas has its centre at
        // (200, 150). A target at (100, 150) on the canvas is therefore placed at (-100, 0). For
        // any other parent, x and y already count from its centre, so (0, 0) puts a child in the
        // middle.
        const Vec2 parentCentre = parent == _canvas ? Vec2{200, 150} : Vec2{0, 0};
        rect->SetAnchoredPosition(Vec2{x, y} - parentCentre);
        rect->SetSizeDelta({100, 100});
        return object;
    }

    // Window coordinates are y down.
    void Down(float x, float y, int id = -1, bool touch = false) {
        // Flips y for a window 300 high: 151 in the test becomes 149. The default id of -1 stands
        // for the mouse, and the tests number fingers from 0.
        App::PushEvent(InputEvent::PointerDown(id, x, 300 - y, touch));
    }
    void Move(float x, float y, int id = -1, bool touch = false) {
        App::PushEvent(InputEvent::PointerMove(id, x, 300 - y, touch));
    }
    void Up(float x, float y, int id = -1, bool touch = false) {
        App::PushEvent(InputEvent::PointerUp(id, x, 300 - y, touch));
    }
    void Frame() { _driver.Frame(); }

    std::vector<std::string> _log;
};

// The press, drag and drop events of a log, without hover, repeats folded.
std::vector<std::string> PressEvents(const std::vector<std::string>& log) {
    std::vector<std::string> events;
    std::copy_if(log.begin(), log.end(), std::back_inserter(events), [](const std::string& event) {
        return event.find("enter") == std::string::npos && event.find("exit") == std::string::npos;
    });
    // Folds neighbours only: drag, drag, up becomes drag, up, while a repeat after another event
    // is kept. This makes the result independent of how many frames a drag lasted.
    events.erase(std::unique(events.begin(), events.end()), events.end());
    return events;
}

TEST_F(PointerEventsSceneTest, ATapIsOneClick) {
    Target("A", _canvas, 100, 150);
    // Hovering first gets the enter event out of the way, so the log compared below holds the tap
    // alone.
    Move(100, 150);
    Frame();
    _log.clear();
    Down(100, 150);
    Frame();
    // Let go 2 to the right and 1 up, well inside the threshold, so it still counts as a click.
    Up(102, 151);
    Frame();
    EXPECT_THAT(_log, ElementsAre("A:down", "A:up", "A:click1"));
}

TEST_F(PointerEventsSceneTest, SecondQuickTapCountsAsDoubleClickWithTheMouseOrAFinger) {
    Target("A", _canvas, 100, 150);
    for (bool touch : {false, true}) {
        _log.clear();
        // Press and release share one frame, so both must be handled even when no frame lies
        // between them.
        for (int i = 0; i < 2; ++i) {
            Down(100, 150, touch ? 0 : -1, touch);
            Up(100, 150, touch ? 0 : -1, touch);
            Frame();
        }
        EXPECT_EQ(std::count(_log.begin(), _log.end(), "A:click1"), 1) << "touch " << touch;
        EXPECT_EQ(std::count(_log.begin(), _log.end(), "A:click2"), 1) << "touch " << touch;
        _driver.Frames(30); // past the double-click time
    }
}

TEST_F(PointerEventsSceneTest, DragPastTheThresholdDropsBeforeItEndsAndNeverClicks) {
    Target("Card", _canvas, 100, 150);
    Target("Slot", _canvas, 300, 150);
    Down(100, 150);
    Frame();
    Move(105, 150); // inside the threshold: no drag yet
    Frame();
    ASSERT_EQ(std::count(_log.begin(), _log.end(), "Card:begin"), 0);
    // Now 100 away from the press, so the drag begins here.
    Move(200, 150);
    Frame();
    Move(300, 150);
    Frame();
    // The dragged card must let the pointer through to find the slot.
    _canvas->FindChild("Card")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Move(301, 150);
    Up(301, 150);
    Frame();
    // The slot hears the drop before the card hears the end, so a card can still learn from the
    // drop when its drag ends. There is no click entry, as a drag replaces the click.
    EXPECT_THAT(PressEvents(_log),
                ElementsAre("Card:down", "Card:begin", "Card:drag", "Card:up", "Slot:drop", "Card:end"));
}

TEST_F(PointerEventsSceneTest, CancelledTouchEndsItsDragWithoutDropOrClick) {
    GameObject* card = Target("Card", _canvas, 100, 150);
    Target("Slot", _canvas, 300, 150);
    Down(100, 150, 0, true);
    Frame();
    Move(200, 150, 0, true);
    Frame();
    card->AddComponent<CanvasGroup>()->blocksRaycasts = false; // the slot would take a drop

    Move(300, 150, 0, true);
    Frame();
    // The cancel arrives over the slot, where an ordinary release would drop. The card must still
    // get its up and end events, or it would stay in its dragging state.
    App::PushEvent(InputEvent::PointerCancel(0, 300, 300 - 150, true));
    Frame();
    EXPECT_THAT(PressEvents(_log),
                ElementsAre("Card:down", "Card:begin", "Card:drag", "Card:up", "Card:end"));
    // A finger's pointer is removed when its touch is over.
    EXPECT_EQ(EventSystem::Pointer(0), nullptr);
    EXPECT_EQ(Touches::Count(), 0);
    // The platform's late finger-up for the cancelled touch changes nothing.
    _log.clear();
    Up(300, 150, 0, true);
    Frame();
    EXPECT_TRUE(_log.empty());
}

TEST_F(PointerEventsSceneTest, GoingToTheBackgroundLetsGoOfEveryPointer) {
    Target("Card", _canvas, 100, 150);
    Target("Button", _canvas, 300, 150);
    Down(100, 150); // the mouse drags the card
    Frame();
    Move(160, 150);
    Frame();
    Down(300, 150, 0, true); // a finger holds the button
    Frame();
    App::PushEvent(InputEvent::Of(InputEventType::WillEnterBackground));
    Frame();
    // Only the presence of these entries is checked, because the order between the two pointers is
    // not part of the rule.
    EXPECT_THAT(PressEvents(_log), ::testing::IsSupersetOf({"Card:end", "Card:up", "Button:up"}));
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "Button:click1"), 0);
    // The mouse pointer outlives the gesture and merely stops dragging, so it can be read here;
    // the finger's pointer is gone altogether.
    EXPECT_FALSE(EventSystem::Pointer(-1)->dragging);
    EXPECT_EQ(EventSystem::Pointer(0), nullptr);
    EXPECT_TRUE(Input::PointersDown().empty());
}

TEST_F(PointerEventsSceneTest, HoverEntersAndExitsAlongTheChain) {
    GameObject* panel = Target("Panel", _canvas, 100, 150);
    // The panel now spans x 10 to 190 and the button in its middle x 50 to 150. So x 30 meets the
    // panel alone, x 100 both and x 350 neither.
    panel->Get<UiRect>()->SetSizeDelta({180, 180});
    Target("Button", panel, 0, 0);
    Move(30, 150); // panel only
    Frame();
    Move(100, 150); // into the button: the panel stays entered
    Frame();
    Move(350, 150); // out of both
    Frame();
    // Moving onto the child gives the panel no exit. Leaving both goes from the inside out, the
    // button before the panel.
    EXPECT_THAT(_log, ElementsAre("Panel:enter", "Button:enter", "Button:exit", "Panel:exit"));
}

TEST_F(PointerEventsSceneTest, GroupThatBlocksNothingLetsThePointerThrough) {
    Target("Below", _canvas, 100, 150);
    // Made later at the same place, so it lies on top and takes the first click.
    GameObject* above = Target("Above", _canvas, 100, 150);
    Down(100, 150);
    Up(100, 150);
    Frame();
    above->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Down(100, 150);
    Up(100, 150);
    Frame();
    // The second tap follows at once, yet it is a first click for Below: the count does not carry
    // over from one object to another.
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "Above:click1"), 1);
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "Below:click1"), 1);
}

TEST_F(PointerEventsSceneTest, TouchEntersAtFingerDownExitsAtFingerUpAndIsNotDoubledByTheMouse) {
    Target("A", _canvas, 100, 150);
    Down(100, 150, 0, true);
    Down(100, 150, -1, false); // the platform's mouse copy of the touch
    Frame();
    EXPECT_THAT(_log, ElementsAre("A:enter", "A:down"));
    Up(100, 150, 0, true);
    Up(100, 150, -1, false);
    Frame();
    // The log was not cleared, so the list repeats the entries from the press. The finger's exit
    // comes after the click, since a lifted finger no longer hovers over anything.
    EXPECT_THAT(_log, ElementsAre("A:enter", "A:down", "A:up", "A:click1", "A:exit"));
}

TEST_F(PointerEventsSceneTest, CanvasWithPointerInputOffIsSkipped) {
    Target("A", _canvas, 100, 150);
    // Switches off pointers for the whole canvas, so not even an enter event may reach the target.
    _canvas->Get<Canvas>()->pointerInput = false;
    Down(100, 150);
    Up(100, 150);
    Frame();
    EXPECT_TRUE(_log.empty());
}

TEST_F(PointerEventsSceneTest, DisabledHandlersGetNothingAndTheEventGoesToTheParent) {
    GameObject* parent = Target("Parent", _canvas, 100, 150);
    GameObject* child = Target("Child", parent, 0, 0);
    // The child still covers the parent and is hit first. Only its handler is off, so the click
    // passes up to the parent's.
    child->Get<Recorder>()->SetEnabled(false);
    Down(100, 150);
    Up(100, 150);
    Frame();
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "Parent:click1"), 1);
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "Child:click1"), 0);
}

} // namespace
} // namespace kestal::fw
