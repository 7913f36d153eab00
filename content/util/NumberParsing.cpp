/*
 * Trims blanks and one leading plus, then lets from_chars read the rest and accepts the number
 * only if that used every character.
 */
#include "content/util/NumberParsing.h"

#include <charconv>

namespace kestal {

namespace {

bool IsBlank(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' ||
           character == '\f' || character == '\v';
}

} // namespace

std::optional<int> ParseIntAllowingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" stops before the end and "2147483648" is out of range; a lone "+" or "+-5" keeps its
    // plus, which from_chars rejects.
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

} // namespace kestal
