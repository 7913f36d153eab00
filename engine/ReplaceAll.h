#pragma once

#include <string>
#include <string_view>

namespace kestal {

// Every occurrence of what, left to right, replaced by with; the replacement
// text itself is never searched again.
inline std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    if (what.empty())
        return text;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace kestal
