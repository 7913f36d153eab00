/*
 * Works out the colour, bold and italic of a text purely from its arguments. Restyle settles
 * contrast first, then the culture rule, then forced bold, so a later step overrides an earlier
 * one.
 */
#include "content/language/LocalisedTextStyle.h"

namespace kestal {

float LocalisedTextStyle::Luminance(const fw::Colour& colour) {
    return 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
}

fw::Colour LocalisedTextStyle::ContrastColour(const fw::Colour& original, const fw::Colour& light,
                                              const fw::Colour& dark) {
    // Pure green has luminance 0.587 and gets light, pure red has 0.299 and gets dark; exactly 0.5
    // also gets dark.
    return (Luminance(original) > 0.5f ? light : dark).WithAlpha(1);
}

TextLook LocalisedTextStyle::Restyle(TextLook current, const TextLook& original, const Options& options,
                                     bool highContrastMode, std::string_view culture, const fw::Colour& light,
                                     const fw::Colour& dark) {
    if (options.highContrastEnabled && highContrastMode) {
        // Judged by the original colour, since the current one may already be a contrast colour
        // from an earlier call.
        current.colour = ContrastColour(original.colour, light, dark);
        if (options.highContrastBold)
            current.bold = true;
    } else if (options.highContrastEnabled) {
        current.colour = original.colour;
        if (options.highContrastBold) {
            current.bold = original.bold;
            current.italic = original.italic;
        }
    }
    if (culture == "zh-hans" || culture == "jp")
        current.bold = false;
    if (options.forceBold)
        current.bold = true;
    return current;
}

} // namespace kestal
