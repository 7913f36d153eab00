/*
 * Builds the list of fingers for a frame by replaying the frame's input events over the list left
 * by the previous one. Update first clears out what was only true last frame, then applies the
 * events in order; the queries read the result until the next Update.
 */
#include "framework/input/Touches.h"

#include "framework/Display.h"
#include "framework/Input.h"

#include <algorithm>

namespace kestal::fw {

namespace {

std::vector<Touches::Touch>& Current() {
    static std::vector<Touches::Touch> touches;
    return touches;
}

// The pointer goes into the vector, so adding or erasing a touch invalidates it.
Touches::Touch* FindTouch(int id) {
    auto& touches = Current();
    auto found = std::find_if(touches.begin(), touches.end(),
                              [id](const Touches::Touch& touch) { return touch.id == id; });
    return found == touches.end() ? nullptr : &*found;
}

} // namespace

const std::vector<Touches::Touch>& Touches::All() {
    return Current();
}

int Touches::Count() {
    const auto& touches = Current();
    return static_cast<int>(
        std::count_if(touches.begin(), touches.end(), [](const Touch& touch) { return !touch.ended; }));
}

std::vector<Touches::Touch> Touches::Down() {
    std::vector<Touch> down;
    std::copy_if(Current().begin(), Current().end(), std::back_inserter(down),
                 [](const Touch& touch) { return !touch.ended; });
    return down;
}

void Touches::Update() {
    auto& touches = Current();
    // Ended touches have been visible for one frame by now. Removing them before the events lets a
    // new press reuse the same id.
    std::erase_if(touches, [](const Touch& touch) { return touch.ended; });
    for (Touch& touch : touches) {
        touch.delta = {};
        touch.began = false;
    }
    const float height = static_cast<float>(Display::ScreenHeight());
    for (const InputEvent& event : Input::Events()) {
        if (event.type == InputEventType::WillEnterBackground) {
            for (Touch& touch : touches) {
                touch.ended = true;
            }
            continue;
        }
        if (!event.fromTouch) {
            continue;
        }
        // Events count y from the top: at height 1080, an event at y = 100 becomes 980.
        const Vec2 position{event.x, height - event.y};
        Touch* touch = FindTouch(event.pointerId);
        if (event.type == InputEventType::PointerDown) {
            // A second press for an id already in the list is ignored.
            if (!touch) {
                touches.push_back(Touch{event.pointerId, position, {}, true, false});
            }
        } else if (touch &&
                   (event.type == InputEventType::PointerMove || event.type == InputEventType::PointerUp ||
                    event.type == InputEventType::PointerCancel)) {
            // Several moves in one frame add up: x going 10, 14, 20 gives 4 + 6 = 10.
            touch->delta += position - touch->position;
            touch->position = position;
            touch->ended = event.type != InputEventType::PointerMove;
        }
    }
}

void Touches::ResetForTests() {
    Current().clear();
}

} // namespace kestal::fw
