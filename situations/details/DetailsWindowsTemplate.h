#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"
#include "situations/statusbar/StatusBarTemplate.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class DetailsWindows;

// The two details windows, built in code in the units of the table's
// interface canvas (1080 high before the interface size).
//
// Both stand at the left, under the character panel, clear of the toasts
// that stack down from the top right corner, and slide in from the right;
// the aspect window hangs under the token window when it was
// opened from there. The whole panel is the tap that closes it. The token
// window is of a fixed size, its description shrinking to fit; the aspect
// window grows by lines with its description.
class DetailsWindowsTemplate {
public:
    static constexpr const char* BackgroundLine = "DetailsBackgroundLine";

    // The token window's top left corner from the canvas's top left: in
    // line with the character panel, a margin under it.
    static constexpr fw::Vec2 Corner{StatusBarTemplate::BarMargin,
                                     -(2 * StatusBarTemplate::BarMargin + StatusBarTemplate::PanelSize.y)};
    static constexpr fw::Vec2 TokenPanelSize{560.0f, 420.0f};
    static constexpr float AspectPanelWidth = 560.0f;
    static constexpr float AspectHeadHeight = 96.0f;
    static constexpr float LineHeight = 34.0f;
    static constexpr int MinimumLines = 1;
    static constexpr float Margin = 24.0f;
    static constexpr float TitleFontSize = 32.0f;
    static constexpr float TitleMinFontSize = 20.0f;
    static constexpr float KickerFontSize = 20.0f;
    static constexpr float DescriptionFontSize = 24.0f;
    static constexpr float DescriptionMinFontSize = 15.0f;
    static constexpr float NoteFontSize = 21.0f;
    static constexpr float NoteMinFontSize = 14.0f;
    static constexpr float SlotNoteMinFontSize = 12.0f;
    static constexpr float NoteHeight = 44.0f;
    static constexpr float SlotIconSize = 26.0f;
    static constexpr float AspectIconSize = 56.0f;
    static constexpr float PinSize = 16.0f;
    static constexpr int CornerRadius = 14;

    static constexpr fw::Colour Background = fw::Colour::FromBytes(22, 27, 34, 245);
    static constexpr fw::Colour TitleColour = fw::Colour::FromBytes(240, 232, 214);
    static constexpr fw::Colour DescriptionColour = fw::Colour::FromBytes(196, 204, 212);
    static constexpr fw::Colour PinColour = fw::Colour::FromBytes(196, 64, 70);

    // Registers the aspect window's background line.
    static void Register();
    // Both windows and the component that keeps them apart, under the
    // interface canvas, switched off.
    static DetailsWindows* Build(fw::GameObject& canvas);

private:
    static void BuildLine(fw::GameObject& root);
};

} // namespace kestal
