/*
 * Turns input events into handler calls on interface objects, and hooks drawing and audio into the
 * app's signals. Dispatch takes a batch in order; a pointer event moves its pointer's record,
 * raycasts at the new position and then goes through hover, press, drag or release, which read the
 * hit and the press state kept in that record. The helpers share one static state, which also owns
 * the painter used for rendering. A finger's record lasts only until it lifts, with its last tap
 * kept aside, whereas the mouse's record stays.
 */
#include "framework/ui/EventSystem.h"

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/Time.h"
#include "framework/audio/Audio.h"
#include "framework/gfx/ImmediateLabels.h"
#include "framework/gfx/Painter.h"
#include "framework/input/Touches.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasRenderer.h"
#include "framework/ui/PointerHandlers.h"

#include <algorithm>
#include <map>
#include <memory>

namespace kestal::fw {

namespace {

// What is remembered of one pointer between its events. Handlers receive data by reference, so
// what they change in it is seen by the steps that follow.
struct PointerRecord {
    PointerEventData data;
    bool pressed = false;
    // The hover chain, innermost first.
    std::vector<Ref<GameObject>> hovered;
    Ref<GameObject> lastClicked;
};

// What a lifted finger last clicked: its record goes with it, but the next
// tap of that finger may still make a double click.
struct TapMemory {
    Ref<GameObject> lastClicked;
    double clickTime = 0.0;
    int clickCount = 0;
};

struct EventState {
    std::map<int, PointerRecord> pointers;
    std::map<int, TapMemory> lastTaps;
    Ref<GameObject> selected;
    // Negative means not set; DragThreshold then derives a value from the display's density.
    float dragThreshold = -1.0f;
    PinchRecognizer pinch;
    std::unique_ptr<Painter> painter;
};

EventState& State() {
    static EventState state;
    return state;
}

Painter& PainterFor(SDL_Renderer* renderer) {
    auto& painter = State().painter;
    // A painter belongs to the renderer it was made with, so another renderer gets a new one.
    // Composed groups then find their layers missing through HasLayer and compose again.
    if (!painter || painter->Renderer() != renderer) {
        painter = std::make_unique<Painter>(renderer);
    }
    painter->RefreshSize();
    return *painter;
}

// A null object gives an empty chain, which UpdateHover relies on to exit everything.
std::vector<Ref<GameObject>> ChainFrom(GameObject* innermost) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = innermost; object; object = object->Parent()) {
        chain.emplace_back(object);
    }
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, GameObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [object](const Ref<GameObject>& entered) { return entered.Get() == object; });
}

// Exits what is no longer hovered (innermost first), then enters what newly
// is (outermost first), so a move into a child leaves its parent entered.
void UpdateHover(PointerRecord& record, GameObject* now) {
    // Moving from a button to its sibling in the same panel, the chains differ only in their first
    // entry: the old button exits, the new one enters and the panel hears nothing.
    std::vector<Ref<GameObject>> next = ChainFrom(now);
    PointerEventData& data = record.data;
    for (const Ref<GameObject>& old : record.hovered) {
        if (GameObject* object = old.Get(); object && !Contains(next, object)) {
            EventSystem::Execute<IPointerExitHandler>(
                object, data, [](IPointerExitHandler& handler, PointerEventData& eventData) {
                    handler.OnPointerExit(eventData);
                });
        }
    }
    std::vector<Ref<GameObject>> previous = std::move(record.hovered);
    record.hovered = next;
    // Set between the two loops, so exit handlers still see the object being left and enter
    // handlers see the new one.
    data.pointerEnter = Ref<GameObject>(now);
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        if (GameObject* object = it->Get(); object && !Contains(previous, object)) {
            EventSystem::Execute<IPointerEnterHandler>(
                object, data, [](IPointerEnterHandler& handler, PointerEventData& eventData) {
                    handler.OnPointerEnter(eventData);
                });
        }
    }
}

void Raycast(PointerEventData& data) {
    const std::vector<UiHit> hits = UiRaycaster::RaycastAll(data.position);
    if (hits.empty()) {
        // Nothing is hit, but worldPosition keeps the value of the last hit.
        data.pointerCurrentRaycast.Reset();
        return;
    }
    data.pointerCurrentRaycast = Ref<GameObject>(hits.front().object);
    data.worldPosition = hits.front().world;
}

void MoveTo(PointerRecord& record, Vec2 position) {
    // Must come before the position is overwritten, or the delta would be zero.
    record.data.delta = position - record.data.position;
    record.data.position = position;
    Raycast(record.data);
}

void Press(PointerRecord& record) {
    PointerEventData& data = record.data;
    record.pressed = true;
    data.pressPosition = data.position;
    data.dragging = false;
    // The move that brought the pointer here is not part of the press, so down handlers see no
    // movement.
    data.delta = {};
    GameObject* hit = data.pointerCurrentRaycast.Get();
    // The record keeps only the object that was hit, so the canvas has to come from a raycast of
    // its own.
    const std::vector<UiHit> hits = UiRaycaster::RaycastAll(data.position);
    data.pressCanvas = hits.empty() ? Ref<Canvas>() : Ref<Canvas>(hits.front().canvas);
    // A finger has not hovered before it lands, so this is where its enter calls are made, ahead
    // of the down call.
    UpdateHover(record, hit);

    GameObject* pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
        hit, data,
        [](IPointerDownHandler& handler, PointerEventData& eventData) { handler.OnPointerDown(eventData); });
    if (!pressed) {
        // With no down handler on the way up, the object that would take the click counts as
        // pressed, so that Release has something to match.
        pressed = EventSystem::HandlerObject<IPointerClickHandler>(hit);
    }
    // The interval runs from press to press. Two quick clicks on one object count 1 and then 2; a
    // drag or a release elsewhere in between clears lastClicked, and the count starts again at 1.
    const double now = Time::RealSinceStart();
    const bool again =
        pressed && record.lastClicked.Get() == pressed && now - data.clickTime < EventSystem::MultiClickTime;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.eligibleForClick = true;
    // Looked up separately from the pressed object, so a button inside a scrolling list can take
    // the press while the list takes the drag.
    data.pointerDrag = Ref<GameObject>(EventSystem::HandlerObject<IDragHandler>(hit));
    // Sent on the press itself, before any threshold is crossed, so it also reaches handlers whose
    // drag never begins.
    EventSystem::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), data,
        [](IInitializePotentialDragHandler& handler, PointerEventData& eventData) {
            handler.OnInitializePotentialDrag(eventData);
        });
}

void Drag(PointerRecord& record) {
    PointerEventData& data = record.data;
    GameObject* dragged = data.pointerDrag.Get();
    if (!dragged) {
        return;
    }
    const float threshold = EventSystem::DragThreshold();
    // Squares are compared to spare a root: with a threshold of 8, a move of 6 across and 6 up
    // gives 72 against 64 and begins the drag.
    if (!data.dragging && (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold) {
        data.dragging = true;
        // A drag that began never ends in a click.
        data.eligibleForClick = false;
        EventSystem::Execute<IBeginDragHandler>(
            dragged, data,
            [](IBeginDragHandler& handler, PointerEventData& eventData) { handler.OnBeginDrag(eventData); });
    }
    // Also runs on the event that began the drag. The object is fetched again, since the begin
    // handler may have changed pointerDrag.
    if (data.dragging) {
        EventSystem::Execute<IDragHandler>(
            data.pointerDrag.Get(), data,
            [](IDragHandler& handler, PointerEventData& eventData) { handler.OnDrag(eventData); });
    }
}

// A cancelled press is let go like a release, but clicks nothing and drops
// on nothing: a drag it held simply ends.
void Release(PointerRecord& record, bool cancelled) {
    PointerEventData& data = record.data;
    GameObject* hit = data.pointerCurrentRaycast.Get();
    GameObject* pressed = data.pointerPress.Get();
    // Goes to the pressed object wherever the pointer is now, so a widget that looks pressed can
    // let go even when the release is elsewhere.
    EventSystem::Execute<IPointerUpHandler>(
        pressed, data,
        [](IPointerUpHandler& handler, PointerEventData& eventData) { handler.OnPointerUp(eventData); });
    // The object that would take a click under the pointer must be the pressed one: pressing a
    // button and letting go beside it sends an up but no click.
    if (!cancelled && pressed && data.eligibleForClick &&
        EventSystem::HandlerObject<IPointerClickHandler>(hit) == pressed) {
        record.lastClicked = Ref<GameObject>(pressed);
        EventSystem::Execute<IPointerClickHandler>(
            pressed, data, [](IPointerClickHandler& handler, PointerEventData& eventData) {
                handler.OnPointerClick(eventData);
            });
    } else {
        // Ends the run of clicks, so the next press counts as the first.
        record.lastClicked.Reset();
    }
    if (data.dragging) {
        if (!cancelled) {
            // The drop comes before the end of the drag, while dragging and pointerDrag are still
            // set for the receiver to read.
            EventSystem::ExecuteHierarchy<IDropHandler>(
                hit, data,
                [](IDropHandler& handler, PointerEventData& eventData) { handler.OnDrop(eventData); });
        }
        EventSystem::Execute<IEndDragHandler>(
            data.pointerDrag.Get(), data,
            [](IEndDragHandler& handler, PointerEventData& eventData) { handler.OnEndDrag(eventData); });
    }
    // Cleared last, because the calls above read these fields.
    record.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

// Forgets a finger that left the screen, remembering its last tap.
std::map<int, PointerRecord>::iterator LiftFinger(std::map<int, PointerRecord>::iterator finger) {
    PointerRecord& record = finger->second;
    // Sends the exits while the record still exists.
    UpdateHover(record, nullptr);
    // Copied before the erase below, which frees what record refers to.
    State().lastTaps[finger->first] =
        TapMemory{record.lastClicked, record.data.clickTime, record.data.clickCount};
    return State().pointers.erase(finger);
}

// Gives a returning finger its click history back, so that Press can compare against it. An id
// without a remembered tap leaves the record as it was.
void RecallTap(PointerRecord& record, int fingerId) {
    auto& taps = State().lastTaps;
    if (auto tap = taps.find(fingerId); tap != taps.end()) {
        record.lastClicked = tap->second.lastClicked;
        record.data.clickTime = tap->second.clickTime;
        record.data.clickCount = tap->second.clickCount;
    }
}

bool AnyFingerDown() {
    const auto& pointers = State().pointers;
    return std::any_of(pointers.begin(), pointers.end(),
                       [](const auto& entry) { return entry.second.data.fromTouch && entry.second.pressed; });
}

void HandlePointer(const InputEvent& event) {
    EventState& state = State();
    // Fingers go before the mouse: while one is pressed, mouse events are dropped.
    if (!event.fromTouch && AnyFingerDown()) {
        return;
    }
    // Events count y from the top, the interface from the bottom: on a screen 1920 high, 100
    // becomes 1820.
    const Vec2 position{event.x, static_cast<float>(Display::ScreenHeight()) - event.y};
    const bool known = state.pointers.contains(event.pointerId);
    // A finger has a record only from its down to its lift, so a late move or up after a cancel
    // does not bring one back. The mouse can hover unpressed, so its first event of whatever kind
    // may create its record.
    if (event.type != InputEventType::PointerDown && !known && event.fromTouch) {
        return;
    }
    PointerRecord& record = state.pointers[event.pointerId];
    record.data.pointerId = event.pointerId;
    record.data.fromTouch = event.fromTouch;
    if (!known) {
        // Starting at the event's own position makes the first delta zero instead of a jump.
        record.data.position = position;
        if (event.fromTouch) {
            RecallTap(record, event.pointerId);
        }
    }
    // Comes before the switch, so that a press or release acts on what lies under this event's
    // position, not the previous one.
    MoveTo(record, position);
    switch (event.type) {
    case InputEventType::PointerDown:
        // A repeated down is ignored, leaving the press under way with its target and starting
        // position.
        if (!record.pressed) {
            Press(record);
        }
        break;
    case InputEventType::PointerMove:
        if (!event.fromTouch || record.pressed) {
            UpdateHover(record, record.data.pointerCurrentRaycast.Get());
        }
        if (record.pressed) {
            Drag(record);
        }
        break;
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel:
        if (record.pressed) {
            Release(record, event.type == InputEventType::PointerCancel);
        }
        if (event.fromTouch) {
            // Has to follow Release, which settles the lastClicked that the tap memory keeps.
            LiftFinger(state.pointers.find(event.pointerId));
        }
        break;
    default:
        break;
    }
}

// A device sending the app away may never tell it that the fingers left the
// screen, so nothing stays pressed or dragged behind its back.
void CancelEveryPointer() {
    auto& pointers = State().pointers;
    for (auto it = pointers.begin(); it != pointers.end();) {
        PointerRecord& record = it->second;
        if (record.pressed) {
            Release(record, true);
        }
        if (record.data.fromTouch) {
            // Lifting erases the entry, so the loop goes on from the iterator it returns.
            it = LiftFinger(it);
        } else {
            ++it;
        }
    }
}

void HandleWheel(const InputEvent& event) {
    EventState& state = State();
    // The wheel belongs to the mouse; without a known mouse position use
    // the event's own.
    PointerRecord& record = state.pointers[-1];
    if (event.x != 0 || event.y != 0) {
        MoveTo(record, {event.x, static_cast<float>(Display::ScreenHeight()) - event.y});
    } else {
        // An event at exactly 0, 0 is taken to carry no position. The last known one is raycast
        // again, since the interface may have moved beneath it.
        Raycast(record.data);
    }
    record.data.scrollDelta = event.wheelY;
    EventSystem::ExecuteHierarchy<IScrollHandler>(
        record.data.pointerCurrentRaycast.Get(), record.data,
        [](IScrollHandler& handler, PointerEventData& eventData) { handler.OnScroll(eventData); });
    // The data outlives this event, so a later handler would otherwise see an old scroll.
    record.data.scrollDelta = 0.0f;
}

} // namespace

void EventSystem::Install() {
    App::SetPointerDispatcher(&EventSystem::Dispatch);
    // Statics, so that the connections outlive this call; calling again assigns over the same
    // three.
    static Connection render;
    static Connection labels;
    static Connection endOfFrame;
    render = App::Render().Connect(
        [](SDL_Renderer* renderer) { CanvasRenderer::RenderAll(PainterFor(renderer)); });
    labels = App::ImmediateGui().Connect(
        [](SDL_Renderer* renderer) { ImmediateLabels::Draw(PainterFor(renderer)); });
    endOfFrame = App::EndOfFrame().Connect([] { Audio::EndFrame(Time::RealDelta()); });
}

void EventSystem::Dispatch(const std::vector<InputEvent>& events) {
    Touches::Update();
    for (const InputEvent& event : events) {
        switch (event.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel:
            HandlePointer(event);
            break;
        case InputEventType::WillEnterBackground:
            CancelEveryPointer();
            break;
        case InputEventType::Wheel:
            HandleWheel(event);
            break;
        default:
            break;
        }
    }
    // Fed once per batch after the events, and also with no finger down, so the recognizer learns
    // when the fingers are gone.
    std::vector<PinchRecognizer::Finger> fingers;
    for (const Touches::Touch& touch : Touches::Down()) {
        fingers.push_back({touch.position, touch.delta});
    }
    State().pinch.Update(fingers);
}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 screen) {
    return UiRaycaster::RaycastAll(screen);
}

GameObject* EventSystem::Selected() {
    return State().selected.Get();
}

void EventSystem::Select(GameObject* object) {
    State().selected = Ref<GameObject>(object);
}

float EventSystem::DragThreshold() {
    const float set = State().dragThreshold;
    // The default is 8 pixels at 160 dpi and 16 at 320; below 100 dpi the floor of 5 holds.
    return set >= 0.0f ? set : std::max(5.0f, 8.0f * Display::Dpi() / 160.0f);
}

// A negative value brings the default back.
void EventSystem::SetDragThreshold(float pixels) {
    State().dragThreshold = pixels;
}

PinchRecognizer& EventSystem::Pinch() {
    return State().pinch;
}

std::size_t EventSystem::TextRasterisations() {
    const auto& painter = State().painter;
    return painter ? painter->TextRuns().Rasterised() : 0;
}

// Null until the first drawing signal has made a painter.
Painter* EventSystem::FramePainter() {
    return State().painter.get();
}

// The result points into the pointer map, so a finger's data is gone once it lifts; look it up
// again rather than keeping it.
const PointerEventData* EventSystem::Pointer(int pointerId) {
    auto& pointers = State().pointers;
    auto found = pointers.find(pointerId);
    return found == pointers.end() ? nullptr : &found->second.data;
}

// Drops the records without sending exit, up or end-drag calls, and leaves the connections made by
// Install in place.
void EventSystem::ResetForTests() {
    EventState& state = State();
    state.pointers.clear();
    state.lastTaps.clear();
    state.selected.Reset();
    state.dragThreshold = -1.0f;
    state.pinch = PinchRecognizer();
    state.painter.reset();
    Touches::ResetForTests();
}

} // namespace kestal::fw
