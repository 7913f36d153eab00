#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class PaginatedText;
struct Placement;

// The notes pager of a situation window, built in code in the units of the
// table's interface canvas: the page of text (its own sliding part, so the
// note clips move it), a tap zone over each half of it and, under it, the
// two page arrows at its corners, each a thumb's size on any screen.
class PaginatedTextTemplate {
public:
    static constexpr float FontSize = 25.0f;
    static constexpr float MinFontSize = 16.0f;
    static constexpr fw::Vec2 ArrowSize{72.0f, 56.0f};
    static constexpr float ArrowFontSize = 30.0f;
    static constexpr fw::Colour Ink = fw::Colour::FromBytes(222, 214, 198);
    static constexpr fw::Colour ArrowColour = fw::Colour::FromBytes(148, 226, 239);

    static PaginatedText* Build(fw::GameObject& parent, const Placement& placement);
};

} // namespace kestal
