#pragma once

#include "framework/GameObject.h"
#include "framework/gfx/Colour.h"

#include <string>
#include <vector>

namespace kestal::fw::testscene {

// A canvas that shows every part of the toolkit at once, for offscreen and
// real-window pictures: nested rounded panels, a line of text per culture,
// a scroll view with rows, buttons, a slider and a draggable image. Built
// for a 540 x 960 screen (canvas units = pixels).
struct ToolkitTestScene {
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    static constexpr Colour Background = Colour::FromBytes(24, 28, 36);
    static constexpr Colour OuterPanel = Colour::FromBytes(60, 70, 90);
    static constexpr Colour MiddlePanel = Colour::FromBytes(90, 110, 140);
    static constexpr Colour InnerPanel = Colour::FromBytes(200, 120, 60);
    static constexpr Colour DraggableColour = Colour::FromBytes(40, 180, 90);

    struct CultureLine {
        std::string culture;
        std::string text;
    };
    static const std::vector<CultureLine>& Cultures();

    // Builds the scene under a new root canvas and returns the canvas object.
    static GameObject* Build();
};

} // namespace kestal::fw::testscene
