/*
 * Turns string ids into display text through LanguageTable on each call, so nothing is cached
 * here. FillTemplate finds opening braces, asks PlaceholderWordLength whether each starts a
 * placeholder, and copies the literal text between placeholders in one piece.
 */
#include "content/language/LocalisedText.h"

#include "content/language/LanguageTable.h"

namespace kestal {

namespace {

bool IsWordCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '_';
}

// The length of the word that follows an opening brace at `open` and is
// closed by a brace, or 0 when there is no such placeholder there.
std::size_t PlaceholderWordLength(std::string_view text, std::size_t open) {
    std::size_t end = open + 1;
    while (end < text.size() && IsWordCharacter(text[end]))
        ++end;
    const bool closed = end < text.size() && text[end] == '}';
    return closed ? end - open - 1 : 0;
}

} // namespace

std::string LocalisedText::LabelText(std::string_view locLabel) {
    return LanguageTable::GetOrEmpty(locLabel == "UI_OPTIONSNOTES" ? "UI_OPTIONSNOTES_MOBILE" : locLabel);
}

std::string LocalisedText::FillTemplate(std::string_view text) {
    std::string filled;
    filled.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t length = PlaceholderWordLength(text, open);
        // An empty {} or an unclosed brace lands here; copied stays put, so the brace goes out
        // with the next literal piece.
        if (length == 0)
            continue;
        filled.append(text.substr(copied, open - copied));
        filled.append(LanguageTable::GetOrEmpty(text.substr(open + 1, length)));
        // Steps past the word and both braces: in "a{XY}b", open is 1 and length is 2, so copied
        // becomes 5, the index of b.
        copied = open + length + 2;
        // The loop resumes at open + 1, which is copied, so a placeholder directly after this one
        // is found.
        open = copied - 1;
    }
    filled.append(text.substr(copied));
    return filled;
}

std::string_view LocalisedText::FontCulture(std::string_view forceFontLanguage) {
    return forceFontLanguage.empty() ? std::string_view(LanguageTable::TargetCulture()) : forceFontLanguage;
}

} // namespace kestal
