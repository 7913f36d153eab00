#pragma once

#include "framework/gfx/Vec2.h"

#include <vector>

namespace kestal::fw {

// The fingers of the current frame, from the frame's input events, with
// positions in screen pixels (y up) and their movement since the previous
// frame. A finger lifted or cancelled this frame is reported once with
// `ended` set; going to the background ends every finger.
class Touches {
public:
    struct Touch {
        int id = 0;
        Vec2 position;
        Vec2 delta;
        bool began = false;
        bool ended = false;
    };

    static const std::vector<Touch>& All();
    // Fingers still down (not ended).
    static int Count();
    static std::vector<Touch> Down();

    // The frame's input phase, after Input::BeginFrame.
    static void Update();
    static void ResetForTests();
};

} // namespace kestal::fw
