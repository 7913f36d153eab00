#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class ElementOverview;
class StatusBar;

// The status bar and the character panel, built in code in the units of the
// table's interface canvas (1080 high before the interface size).
//
// The bar runs along the bottom from the left edge to where its placement
// puts its right edge: the fold control, then the four entries sharing the
// rest. Each entry is a plate with the element's icon, its count and the
// bracketed count of its exhausted form. The character panel sits at the
// top left, above where a phone's keyboard rises, so the name stays in
// sight while it is typed.
class StatusBarTemplate {
public:
    static constexpr float BarHeight = 96.0f;
    static constexpr float BarMargin = 16.0f;
    static constexpr float EntrySpacing = 8.0f;
    static constexpr float IconSize = 72.0f;
    static constexpr float CountFontSize = 40.0f;
    static constexpr float ExhaustedFontSize = 28.0f;
    static constexpr float LabelMinFontSize = 12.0f;
    static constexpr float FoldGlyphSize = 36.0f;
    static constexpr float FoldSeconds = 0.2f;
    static constexpr int CornerRadius = 14;
    static constexpr fw::Vec2 PanelSize{480.0f, 122.0f};
    static constexpr float NameHeight = 64.0f;
    static constexpr float NameFontSize = 34.0f;
    static constexpr float NameMinFontSize = 20.0f;
    static constexpr float ProfessionFontSize = 24.0f;

    static constexpr fw::Colour Plate = fw::Colour::FromBytes(22, 27, 34, 230);
    static constexpr fw::Colour FieldColour = fw::Colour::FromBytes(36, 44, 54);
    static constexpr fw::Colour Ink = fw::Colour::FromBytes(240, 232, 214);
    static constexpr fw::Colour QuietInk = fw::Colour::FromBytes(170, 180, 190);

    // The bar under the canvas, unfolded, with its entries, fold control and
    // animator wired in.
    static ElementOverview* BuildBar(fw::GameObject& canvas);
    // The character panel under the canvas.
    static StatusBar* BuildPanel(fw::GameObject& canvas);

private:
    static void BuildEntry(fw::GameObject& bar, int index, ElementOverview& overview);
    static void BuildFoldControl(fw::GameObject& bar, ElementOverview& overview);
    static void BuildAnimator(fw::GameObject& bar, ElementOverview& overview);
};

} // namespace kestal
