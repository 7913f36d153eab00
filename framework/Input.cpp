/*
 * Folds a batch of raw events into state that can be queried for the length of a frame. BeginFrame
 * stores the batch, clears what belongs to one frame (pressed, released, text, wheel) and applies
 * the events in order. Held keys, the pointer position and the pointers that are down carry over
 * from frame to frame. The getters read the same file-level state, so their answers stay fixed
 * until the next BeginFrame.
 */
#include "framework/Input.h"

#include <algorithm>
#include <set>

namespace kestal::fw {

namespace {

struct InputState {
    std::vector<InputEvent> events;
    // The transparent comparator lets the getters look up a string_view without building a string.
    std::set<std::string, std::less<>> held;
    std::set<std::string, std::less<>> pressed;
    std::set<std::string, std::less<>> released;
    std::string text;
    float pointerX = 0;
    float pointerY = 0;
    float wheelY = 0;
    std::vector<PointerState> pointers;
};

InputState state;

// The shared position follows every pointer event, including an up or a cancel.
void TrackPointer(const InputEvent& event) {
    state.pointerX = event.x;
    state.pointerY = event.y;
    auto found = std::find_if(state.pointers.begin(), state.pointers.end(),
                              [&](const PointerState& pointer) { return pointer.id == event.pointerId; });
    if (event.type == InputEventType::PointerUp || event.type == InputEventType::PointerCancel) {
        if (found != state.pointers.end())
            state.pointers.erase(found);
        return;
    }
    // A known pointer is overwritten, so a repeated down adds no second entry. A move of an
    // unknown pointer, such as a mouse with no button down, changes only the shared position.
    PointerState pointer{event.pointerId, event.x, event.y, event.fromTouch};
    if (found != state.pointers.end())
        *found = pointer;
    else if (event.type == InputEventType::PointerDown)
        state.pointers.push_back(pointer);
}

void Apply(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::KeyDown:
        // Only the change from up to down counts as a press; key repeats and a second down of a
        // held key do not.
        if (!event.repeat && state.held.insert(event.key).second)
            state.pressed.insert(event.key);
        break;
    case InputEventType::KeyUp:
        // An up for a key not known as held is ignored.
        if (state.held.erase(event.key) > 0)
            state.released.insert(event.key);
        break;
    case InputEventType::TextInput:
        state.text += event.text;
        break;
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel:
        TrackPointer(event);
        break;
    case InputEventType::WillEnterBackground:
        // An up that arrives later for one of these pointers finds no entry and removes nothing.
        // Held keys are left as they are.
        state.pointers.clear();
        break;
    case InputEventType::Wheel:
        state.wheelY += event.wheelY;
        break;
    default:
        break;
    }
}

} // namespace

const std::vector<InputEvent>& Input::Events() {
    return state.events;
}
bool Input::KeyHeld(std::string_view key) {
    return state.held.contains(key);
}
bool Input::KeyPressed(std::string_view key) {
    return state.pressed.contains(key);
}
bool Input::KeyReleased(std::string_view key) {
    return state.released.contains(key);
}
bool Input::AnyKeyPressed() {
    return !state.pressed.empty();
}
const std::string& Input::Text() {
    return state.text;
}
float Input::PointerX() {
    return state.pointerX;
}
float Input::PointerY() {
    return state.pointerY;
}
const std::vector<PointerState>& Input::PointersDown() {
    return state.pointers;
}
float Input::WheelY() {
    return state.wheelY;
}

void Input::BeginFrame(std::vector<InputEvent> events) {
    state.events = std::move(events);
    state.pressed.clear();
    state.released.clear();
    state.text.clear();
    state.wheelY = 0;
    // A key that goes down and up within one batch ends up in both pressed and released but not in
    // held, so a quick tap is still seen.
    for (const auto& event : state.events)
        Apply(event);
}

void Input::ResetForTests() {
    state = InputState{};
}

} // namespace kestal::fw
