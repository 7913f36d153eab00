#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/TextLayout.h"

#include <string>
#include <vector>

namespace kestal::fw {

class Painter;

// Labels drawn on top of everything for one frame, in screen pixels with
// y DOWN from the top-left corner (the on-screen log counts lines from the
// top). Callers add them during the immediate pass; the pass after the
// canvases draws and forgets them.
class ImmediateLabels {
public:
    static void Label(const Rect& screenYDown, std::string text, const Colour& colour = Colour::White(),
                      float fontSize = 14.0f, bool richText = true);
    static void Draw(Painter& painter);
    static std::size_t Pending();
    static void ResetForTests();

private:
    struct Entry {
        Rect rect;
        std::string text;
        Colour colour;
        TextSettings settings;
    };
    static std::vector<Entry>& Queue();
};

} // namespace kestal::fw
