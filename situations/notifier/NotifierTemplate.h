#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class NotificationWindow;
class Notifier;

// The notifier's object templates, built in code and measured in the units
// of the table's interface canvas (1080 high before the interface size).
//
// Toasts ("NotificationWindow") pile up in one toast's room at the top
// right corner of the screen, clear of the character panel at the top left
// and of the status bar along the bottom: the newest in front, each older
// one a step to the left behind it. The situation windows keep out of that
// strip, so no toast ever covers the window a player works in, and a
// window never moves because a toast came. The whole toast is its tap
// target. Each toast lays
// out its sliding part ("Slide") at its own rest place, so the note clips
// move it while the stack keeps its slot.
class NotifierTemplate {
public:
    static constexpr fw::Vec2 ToastSize{600.0f, 190.0f};
    // How far each older toast in the pile stands left of the one before.
    static constexpr float PileStep = 36.0f;
    // From the top right corner of the safe area.
    static constexpr fw::Vec2 HolderOffset{-24.0f, -24.0f};
    // The strip along the top of the safe area the toasts stand in.
    static constexpr float StripHeight = -HolderOffset.y + ToastSize.y;
    static constexpr fw::Vec2 SaveErrorSize{680.0f, 270.0f};
    static constexpr fw::Vec2 SaveDeniedSize{680.0f, 170.0f};
    static constexpr fw::Vec2 ContinueButtonSize{240.0f, 76.0f};
    static constexpr int CornerRadius = 14;
    static constexpr float AccentWidth = 8.0f;
    static constexpr float RimWidth = 2.0f;
    static constexpr float Margin = 22.0f;
    static constexpr float TitleHeight = 44.0f;
    static constexpr float TitleFontSize = 30.0f;
    static constexpr float TitleMinFontSize = 20.0f;
    static constexpr float DescriptionFontSize = 26.0f;
    static constexpr float DescriptionMinFontSize = 21.0f;

    // Opaque, so that a toast in front hides the words of those behind it.
    static constexpr fw::Colour Background = fw::Colour::FromBytes(22, 27, 34);
    // The save windows stand over everything, toasts included.
    static constexpr fw::Colour KeptBackground = fw::Colour::FromBytes(22, 27, 34);
    static constexpr fw::Colour RimColour = fw::Colour::FromBytes(70, 82, 96);
    static constexpr fw::Colour TitleColour = fw::Colour::FromBytes(240, 232, 214);
    static constexpr fw::Colour DescriptionColour = fw::Colour::FromBytes(196, 204, 212);
    static constexpr fw::Colour ButtonColour = fw::Colour::FromBytes(28, 67, 98);

    // Registers the toast's template.
    static void Register();
    // The notifier on a new object under the interface canvas, with its
    // toast holder and its two save windows (the error window with its
    // continue button), all wired in.
    static Notifier* Build(fw::GameObject& canvas);

private:
    static void BuildToast(fw::GameObject& root);
    // The window's sliding panel, texts and accent, filling the root.
    static NotificationWindow* BuildWindow(fw::GameObject& root, fw::Colour background, fw::Colour accent,
                                           float bottomInset);
    static NotificationWindow* BuildKeptWindow(const char* name, fw::GameObject& parent, fw::Colour accent,
                                               bool withContinue);
};

} // namespace kestal
