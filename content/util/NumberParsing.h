#pragma once

#include <optional>
#include <string_view>

namespace kestal {

// A 32-bit decimal integer with an optional sign, surrounding blanks allowed;
// nothing for anything else (trailing text, decimals, hex, out of range).
std::optional<int> ParseIntAllowingBlanks(std::string_view text);

} // namespace kestal
