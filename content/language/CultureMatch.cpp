/*
 * Ties languages, list positions and culture codes together through one name array indexed by
 * eLanguage's values, so the array must keep that enum's order.
 */
#include "content/language/CultureMatch.h"

#include <array>

namespace kestal {

namespace {

constexpr std::array<std::string_view, 7> LanguageNames = {"en", "ru", "zh", "de", "jp", "es", "fr"};

} // namespace

std::string_view CultureMatch::LanguageName(eLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    return index < LanguageNames.size() ? LanguageNames[index] : std::string_view();
}

// Only the first two characters count, so "zh-hans" is cut to "zh" and matches. The empty-name
// test stops maxLanguages from matching an empty culture, whose prefix is empty too.
bool CultureMatch::IsLanguageOf(eLanguage language, std::string_view culture) {
    const std::string_view name = LanguageName(language);
    return !name.empty() && culture.substr(0, 2) == name;
}

CultureMatch::eLanguage CultureMatch::LanguageOfEntry(std::size_t index) {
    return index < LanguageNames.size() ? static_cast<eLanguage>(index) : eLanguage::maxLanguages;
}

std::optional<std::size_t> CultureMatch::FirstEntryFor(const std::vector<eLanguage>& entries,
                                                       std::string_view culture) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (IsLanguageOf(entries[i], culture))
            return i;
    return std::nullopt;
}

} // namespace kestal
