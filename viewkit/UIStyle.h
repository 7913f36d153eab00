#pragma once

#include "content/model/EndingFlavour.h"
#include "framework/gfx/Colour.h"
#include "seams/TokenGlowColor.h"

namespace kestal {

// The palette of the table's interface: glows, hovers, slots, and the
// countdown of a running recipe, coloured by the ending it leads to.
class UIStyle {
public:
    using TokenGlowColor = kestal::TokenGlowColor;

    static constexpr fw::Colour aspectHover = fw::Colour::FromBytes(221, 221, 221);
    static constexpr fw::Colour hoverWhite = fw::Colour::FromBytes(255, 255, 255);
    static constexpr fw::Colour brightPink = fw::Colour::FromBytes(255, 168, 234);
    static constexpr fw::Colour lightRed = fw::Colour::FromBytes(255, 89, 99);
    static constexpr fw::Colour lightBlue = fw::Colour::FromBytes(148, 226, 239);
    static constexpr fw::Colour warmWhite = fw::Colour::FromBytes(255, 234, 119);
    static constexpr fw::Colour coldWhite = fw::Colour::FromBytes(255, 255, 255);
    static constexpr fw::Colour vile = fw::Colour::FromBytes(156, 181, 76);
    static constexpr fw::Colour slotPink = fw::Colour::FromBytes(255, 168, 234);
    static constexpr fw::Colour slotDefault = fw::Colour::FromBytes(28, 67, 98);
    static constexpr fw::Colour textColorLight = fw::Colour::FromBytes(36, 128, 137);

    // The seconds before the end in which a countdown flashes towards white.
    static constexpr float CountdownFlashSeconds = 5.0f;

    static fw::Colour GetGlowColor(TokenGlowColor kind);
    // The flavour's colour; in the last seconds it pulses towards white,
    // faster and faster, except for a countdown that leads to no ending.
    static fw::Colour GetColorForCountdownBar(EndingFlavour flavour, float timeRemaining);
};

} // namespace kestal
