#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class AspectSetsDisplay;
class AspectsDisplay;
struct Placement;

// The aspect frame's template ("ElementFrame") and the rows that hold
// frames, built in code in the units of the table's interface canvas.
//
// A frame is as wide as the strip's paging counts it (50, 70 or 90, with a
// gap of 10 after it) and taller than its icon, so the finger that taps it
// has a little more room.
class AspectsDisplayTemplate {
public:
    // The marks before a slot's required and forbidden sets: the words
    // "needs" and "will not take" of the current culture.
    static constexpr const char* RequiredPrefix = "AspectSetPrefix/Required";
    static constexpr const char* ForbiddenPrefix = "AspectSetPrefix/Forbidden";
    static constexpr float PrefixFontSize = 22.0f;
    static constexpr float PrefixGap = 14.0f;

    // A situation window's strip, and its width on the wide layout.
    static constexpr float StripWidth = 450.0f;
    static constexpr float WideStripWidth = 600.0f;
    static constexpr float FrameHeight = 64.0f;
    static constexpr float IconSize = 44.0f;
    static constexpr float FrameGap = 10.0f;
    static constexpr float NumberFontSize = 26.0f;
    static constexpr float NumberMinFontSize = 14.0f;
    // The strip's arrows; their room and the gaps are what a page counts
    // before its first aspect.
    static constexpr fw::Vec2 ArrowSize{48.0f, 64.0f};
    static constexpr float ArrowFontSize = 30.0f;
    static constexpr float HeaderHeight = 34.0f;
    static constexpr float HeaderFontSize = 22.0f;

    static constexpr fw::Colour BrightNumber = fw::Colour::FromBytes(240, 232, 214);
    static constexpr fw::Colour DarkNumber = fw::Colour::FromBytes(34, 29, 26);
    static constexpr fw::Colour ArrowColour = fw::Colour::FromBytes(148, 226, 239);

    // Registers the frame's and the set prefixes' templates.
    static void Register();
    // A situation window's strip in the placement: paged, with the arrows
    // at its ends and a tap zone over each half behind the frames.
    static AspectsDisplay* BuildStrip(fw::GameObject& parent, const Placement& placement);
    // A row that shows every aspect (a details window's list).
    static AspectsDisplay* BuildRow(fw::GameObject& parent, const Placement& placement);
    // A row of several sets, each after its prefix template.
    static AspectSetsDisplay* BuildSetsRow(fw::GameObject& parent, const Placement& placement);

private:
    static void BuildFrame(fw::GameObject& root);
    static void BuildPrefix(fw::GameObject& root, const char* textId);
    // The horizontal layout the frames go in, left to right.
    static fw::GameObject& FrameRow(fw::GameObject& parent, const char* name, float left);
};

} // namespace kestal
