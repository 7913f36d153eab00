#pragma once

#include "framework/gfx/Colour.h"

#include <string_view>

namespace kestal {

// How a localised text looks: the colour and the style flags that the
// culture and the high-contrast setting decide.
struct TextLook {
    fw::Colour colour;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextLook&) const = default;
};

// The look of a localised text after a change of culture or contrast.
class LocalisedTextStyle {
public:
    // What one text asks for.
    struct Options {
        bool highContrastEnabled = true; // follows the high-contrast setting at all
        bool highContrastBold = true;    // turns bold in high contrast
        bool forceBold = false;          // bold always, whatever the culture
    };

    // Perceived brightness, 0 for black to 1 for white.
    static float Luminance(const fw::Colour& colour);

    // The high-contrast colour for a text whose own colour is `original`:
    // light on a light text, dark on a dark one, always opaque.
    static fw::Colour ContrastColour(const fw::Colour& original, const fw::Colour& light,
                                     const fw::Colour& dark);

    // The new look of a text now looking `current`, whose own look is
    // `original`. High contrast replaces its colour (and may embolden it);
    // without it, the text gets its own colour back (and its own style, when
    // high contrast may have emboldened it). Chinese and Japanese glyphs are
    // never emboldened, unless the text forces bold.
    static TextLook Restyle(TextLook current, const TextLook& original, const Options& options,
                            bool highContrastMode, std::string_view culture, const fw::Colour& light,
                            const fw::Colour& dark);
};

} // namespace kestal
