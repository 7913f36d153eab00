#pragma once

#include <string>
#include <string_view>

namespace kestal {

// The texts a localised widget shows, read from the string table of the
// current culture.
class LocalisedText {
public:
    // The text of a label's string id, "" when the table has none. The
    // settings notes are worded for a phone.
    static std::string LabelText(std::string_view locLabel);

    // The template with every placeholder (a word of letters, digits and
    // underscores in braces) replaced by that id's text, or by "" when the
    // table has none. Everything else is copied as it is, stray braces too.
    static std::string FillTemplate(std::string_view text);

    // Whose typeface a text uses: the forced culture when there is one, else
    // the current one.
    static std::string_view FontCulture(std::string_view forceFontLanguage);
};

} // namespace kestal
