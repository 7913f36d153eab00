/*
 * Tests a verb id against a pattern that is either a prefix with a star or a whole id.
 */
#include "content/model/VerbPattern.h"

namespace kestal {

bool VerbPattern::Names(std::string_view pattern, std::string_view tokenId) {
    // Text after the first star is ignored, and blanks before it count as part of the prefix. A
    // lone "*" names every id.
    if (const auto star = pattern.find('*'); star != std::string_view::npos)
        return tokenId.starts_with(pattern.substr(0, star));
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = pattern.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return tokenId.empty();
    // For " work " first is 1 and the last non-blank is 4, so 4 - 1 + 1 = 4 characters are
    // compared.
    return tokenId == pattern.substr(first, pattern.find_last_not_of(blanks) - first + 1);
}

} // namespace kestal
