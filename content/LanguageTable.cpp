/*
 * Get finds nothing for any id, so GetOrEmpty returns an empty string.
 */
#include "content/LanguageTable.h"

namespace kestal {

std::optional<std::string> LanguageTable::Get(std::string_view) {
    return std::nullopt;
}
std::string LanguageTable::GetOrEmpty(std::string_view id) {
    return Get(id).value_or("");
}

} // namespace kestal
