#pragma once

#include "framework/input/InputBindings.h"

#include <string_view>

namespace kestal::fw {

// Named buttons and axes read from the frame's keys through a binding
// table. Axes are digital: a held key gives exactly -1 or 1 at once, so an
// action that waits for "full value" acts in the frame the key goes down.
class NamedInputs {
public:
    // Went down this frame.
    static bool ButtonDown(std::string_view name);
    static bool ButtonHeld(std::string_view name);
    // -1, 0 or 1 (both sides held cancel out); 0 for an unknown name.
    static float Axis(std::string_view name);

    static const InputBindings& Bindings();
    static void SetBindings(InputBindings bindings);
    static void ResetForTests();
};

} // namespace kestal::fw
