#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Painter.h"
#include "framework/gfx/TextLayout.h"

#include <functional>
#include <optional>

namespace kestal::fw {

// Draws set text: each run's cached texture on the quad that a mapping
// gives for its box (x right, y down from the text box's top-left, in
// canvas units), tinted by the run's own colour times `colour`. The run's
// own colour is its markup's, unless a run colouring says otherwise.
struct TextDrawing {
    using BoxToQuad = std::function<Quad(const Rect& runBox)>;
    using RunColouring = std::function<std::optional<Colour>(const TextRun& run)>;
    static void Draw(Painter& painter, const TextLayoutResult& layout, const Colour& colour,
                     const BoxToQuad& toQuad, const RunColouring& runColour = nullptr);
};

} // namespace kestal::fw
