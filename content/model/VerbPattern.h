#pragma once

#include <string_view>

namespace kestal {

// The verb pattern of a recipe's halts and deletions: a verb id (blanks
// around it ignored), or a prefix followed by "*", which names every verb id
// that begins with the prefix.
class VerbPattern {
public:
    static bool Names(std::string_view pattern, std::string_view tokenId);
};

} // namespace kestal
