/*
 * Matches a name against a pattern by eating both from the front, a character or a marker at a
 * time, until one runs out. Each marker looks ahead to the literal text behind it to decide how
 * much of the name to skip.
 */
#include "platform/support/io/Utils.h"

namespace kestal::io {

namespace {

// The characters no path may hold on this platform.
bool HasInvalidPathCharacter(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// Dots count only at the end or before a slash of either kind, so "a..b" is allowed.
bool ClimbsOut(std::string_view pattern) {
    return pattern.ends_with("..") || pattern.find("../") != std::string_view::npos ||
           pattern.find("..\\") != std::string_view::npos;
}

// The literal text at the start of the pattern, up to its next marker.
std::string_view LiteralPart(std::string_view pattern) {
    const int marker = Utils::NextMarkerIndex(pattern, Utils::searchPatternMarkers);
    return marker < 0 ? pattern : pattern.substr(0, static_cast<std::size_t>(marker));
}

int IndexOf(std::string_view s, std::string_view literal) {
    const std::size_t at = s.find(literal);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

int Utils::NextMarkerIndex(std::string_view s, std::string_view markers) {
    const std::size_t at = s.find_first_of(markers);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool Utils::MatchIO(std::string_view s, std::string_view searchPattern) {
    std::string_view pattern = searchPattern;
    if (ClimbsOut(pattern) || HasInvalidPathCharacter(pattern) || HasInvalidPathCharacter(s))
        return false;
    while (!s.empty() && !pattern.empty()) {
        if (s.front() == pattern.front()) {
            s.remove_prefix(1);
            pattern.remove_prefix(1);
        } else if (pattern.front() == '?') {
            // A final '?' takes the one character left.
            if (pattern == "?" && s.size() < 2)
                return true;
            pattern.remove_prefix(1);
            const int at = IndexOf(s, LiteralPart(pattern));
            // The literal may start at once or one character later. For "a?c", "ac" finds "c" at 0
            // and "abc" at 1, but "abbc" finds it at 2 and is refused.
            if (at < 0 || at > 1)
                return false;
            s.remove_prefix(static_cast<std::size_t>(at));
        } else if (pattern.front() == '*') {
            if (pattern == "*")
                return true;
            pattern.remove_prefix(1);
            // For "*.txt" and "readme.txt", ".txt" is found at 6, so "readme" is skipped and the
            // rest is compared singly. An empty literal is found at 0.
            const int at = IndexOf(s, LiteralPart(pattern));
            if (at < 0)
                return false;
            s.remove_prefix(static_cast<std::size_t>(at));
        } else {
            return false;
        }
    }
    // A used-up pattern needs a used-up name. Otherwise the name ended first, and the rest may
    // hold only markers, which can stand for nothing: "ab" matches "ab*?".
    if (pattern.empty())
        return s.empty();
    return pattern.find_first_not_of(searchPatternMarkers) == std::string_view::npos;
}

} // namespace kestal::io
