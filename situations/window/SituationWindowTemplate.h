#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

// The situation window's object template ("SituationWindow"), built in code
// in the units of the table's interface canvas: a panel that is its own drag
// handle, the verb's art beside a title that wraps and then shrinks, a close
// control in the corner, the notes pager, the aspects strip, the three
// bodies (the starting slots, the running recipe, the results with their
// collect button), the hidden storage and the start button. Every control
// is at least a thumb's size on the device's screen. The slot areas are the
// slots' own (`SlotsTemplate`, whose slot template must be registered too).
class SituationWindowTemplate {
public:
    static constexpr float Width = 640.0f;
    static constexpr float Margin = 20.0f;
    static constexpr int CornerRadius = 16;
    static constexpr fw::Vec2 ArtSize{104.0f, 104.0f};
    static constexpr fw::Vec2 CloseSize{64.0f, 64.0f};
    static constexpr float TitleFontSize = 34.0f;
    static constexpr float TitleMinFontSize = 18.0f;
    // From the window's top: the notes under the art, the aspects strip,
    // then the bodies, one row of slots high, over the action button.
    static constexpr float NotesTop = 132.0f;
    static constexpr float NotesHeight = 190.0f;
    static constexpr float StripTop = 328.0f;
    static constexpr float BodiesTop = 398.0f;
    static constexpr float BodiesHeight = 244.0f;
    static constexpr fw::Vec2 ActionSize{320.0f, 76.0f};
    static constexpr float ActionFontSize = 28.0f;
    static constexpr float ActionMinFontSize = 16.0f;
    // The results row; its width less its margins is the room its cards
    // share.
    static constexpr float ResultsRowWidth = Width - 2 * Margin;

    static constexpr fw::Colour Background = fw::Colour::FromBytes(22, 27, 34);
    static constexpr fw::Colour TitleColour = fw::Colour::FromBytes(240, 232, 214);
    static constexpr fw::Colour ActionColour = fw::Colour::FromBytes(28, 67, 98);
    static constexpr fw::Colour ActionInk = fw::Colour::FromBytes(240, 232, 214);
    static constexpr fw::Colour CloseInk = fw::Colour::FromBytes(196, 204, 212);

    // Registers the window's template.
    static void Register();

private:
    static void Build(fw::GameObject& root);
};

} // namespace kestal
