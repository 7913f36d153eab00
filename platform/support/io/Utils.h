#pragma once

#include <string_view>

namespace kestal::io {

// File-name matching against search patterns with '*' and '?'.
class Utils {
public:
    static constexpr std::string_view searchPatternMarkers = "*?";

    // The first index in s of any of the markers, or -1.
    static int NextMarkerIndex(std::string_view s, std::string_view markers);

    // A forward-only match: '*' stands for any run of characters and '?' for
    // zero or one, each taking the first place where the literal text after
    // it occurs, with no going back to a later one (so "a.txt.txt" does not
    // match "*.txt"). A pattern that ends with ".." or climbs out of its
    // folder ("../"), and a name or pattern holding a NUL, never match.
    static bool MatchIO(std::string_view s, std::string_view searchPattern);
};

} // namespace kestal::io
