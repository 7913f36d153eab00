#pragma once

#include "framework/InputEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

struct PointerState {
    int id = -1;
    float x = 0;
    float y = 0;
    bool fromTouch = false;
};

// The input of the current frame, fixed at the start of the frame: the raw
// events that arrived since the last frame, the keys held, pressed and
// released, and the pointers that are down.
class Input {
public:
    static const std::vector<InputEvent>& Events();
    static bool KeyHeld(std::string_view key);
    static bool KeyPressed(std::string_view key);
    static bool KeyReleased(std::string_view key);
    static bool AnyKeyPressed();
    static const std::string& Text();
    // The last position of the mouse or of the last finger that moved.
    static float PointerX();
    static float PointerY();
    static const std::vector<PointerState>& PointersDown();
    // Wheel notches this frame.
    static float WheelY();

    // The frame's input phase.
    static void BeginFrame(std::vector<InputEvent> events);
    static void ResetForTests();
};

} // namespace kestal::fw
