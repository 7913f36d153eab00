#include "viewkit/UIStyle.h"

#include <algorithm>
#include <cmath>

namespace kestal {

namespace {

fw::Colour FlavourColour(EndingFlavour flavour) {
    switch (flavour) {
    case EndingFlavour::Grand:
        return UIStyle::warmWhite;
    case EndingFlavour::Pale:
        return UIStyle::coldWhite;
    case EndingFlavour::Vile:
        return UIStyle::vile;
    default:
        return UIStyle::lightRed;
    }
}

} // namespace

fw::Colour UIStyle::GetGlowColor(TokenGlowColor kind) {
    return kind == TokenGlowColor::OnHover ? hoverWhite : brightPink;
}

fw::Colour UIStyle::GetColorForCountdownBar(EndingFlavour flavour, float timeRemaining) {
    if (flavour == EndingFlavour::None) {
        return lightBlue;
    }
    const fw::Colour base = FlavourColour(flavour);
    if (timeRemaining <= 0.0f || timeRemaining > CountdownFlashSeconds) {
        return base;
    }
    // The sine's argument grows with the square of the time gone, so the
    // pulses come quicker as the end nears.
    const float gone = CountdownFlashSeconds - timeRemaining;
    const float towardWhite = std::clamp(0.5f * std::sin(2.0f * gone * gone - 1.0f) + 0.5f, 0.0f, 1.0f);
    return fw::Colour::Lerp(base, fw::Colour::White(), towardWhite);
}

} // namespace kestal
