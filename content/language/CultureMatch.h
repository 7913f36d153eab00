#pragma once

#include "content/language/LanguageManager.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace kestal {

// Which language-specific branch or picture of the interface belongs to a
// culture. A language matches a culture whose code begins with its name, so
// "zh" covers "zh-hans".
class CultureMatch {
public:
    using eLanguage = LanguageManager::eLanguage;

    // "en", "ru", "zh", "de", "jp", "es", "fr"; "" for anything else.
    static std::string_view LanguageName(eLanguage language);

    // Whether a branch kept for `language` shows in the culture.
    static bool IsLanguageOf(eLanguage language, std::string_view culture);

    // The language of entry `index` of a per-language picture list, whose
    // entries follow the language order (entry 6 is French).
    static eLanguage LanguageOfEntry(std::size_t index);

    // The first entry whose language matches the culture, or none.
    static std::optional<std::size_t> FirstEntryFor(const std::vector<eLanguage>& entries,
                                                    std::string_view culture);
};

} // namespace kestal
