#pragma once

#include <string>

namespace kestal::fw {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    // The system took the pointer away (a touch it cancelled): whatever the
    // pointer held is let go without a click or a drop.
    PointerCancel,
    Wheel,
    KeyDown,
    KeyUp,
    TextInput,
    Quit,
    WillEnterBackground,
    DidEnterForeground,
    WindowResized,
};

// A raw input event, the same from every backend. Positions are in window
// pixels, y down. Going to the background (WillEnterBackground) cancels every
// pointer that is down, as a PointerCancel would. The mouse's buttons are pointers -1 (left), -2 (right) and
// -3 (middle); a finger is pointer 0, 1, ... by the order it touched down.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int pointerId = -1;
    float x = 0;
    float y = 0;
    bool fromTouch = false;
    // Wheel: notches, positive away from the user / to the right.
    float wheelX = 0;
    float wheelY = 0;
    // Keys: SDL's key name ("Escape", "Space", "Return", "A", "F1").
    std::string key;
    bool repeat = false;
    // TextInput: UTF-8 text.
    std::string text;
    // WindowResized: the new drawable size.
    int width = 0;
    int height = 0;

    static InputEvent PointerDown(int id, float x, float y, bool touch = false) {
        return Pointer(InputEventType::PointerDown, id, x, y, touch);
    }
    static InputEvent PointerMove(int id, float x, float y, bool touch = false) {
        return Pointer(InputEventType::PointerMove, id, x, y, touch);
    }
    static InputEvent PointerUp(int id, float x, float y, bool touch = false) {
        return Pointer(InputEventType::PointerUp, id, x, y, touch);
    }
    static InputEvent PointerCancel(int id, float x, float y, bool touch = false) {
        return Pointer(InputEventType::PointerCancel, id, x, y, touch);
    }
    static InputEvent Key(InputEventType type, std::string key) {
        InputEvent event;
        event.type = type;
        event.key = std::move(key);
        return event;
    }
    static InputEvent Of(InputEventType type) {
        InputEvent event;
        event.type = type;
        return event;
    }

private:
    static InputEvent Pointer(InputEventType type, int id, float x, float y, bool touch) {
        InputEvent event;
        event.type = type;
        event.pointerId = id;
        event.x = x;
        event.y = y;
        event.fromTouch = touch;
        return event;
    }
};

} // namespace kestal::fw
