#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestal::fw {

// One character of a UTF-8 text. A byte that does not begin a well-formed
// sequence (stray, truncated, overlong, surrogate, beyond U+10FFFF) is a
// piece of one byte on its own, read as U+FFFD.
struct Utf8Character {
    char32_t codePoint = U'\uFFFD';
    std::size_t length = 1;
    bool wellFormed = false;

    // A character above U+FFFF is a surrogate pair in UTF-16.
    std::size_t Utf16Units() const { return wellFormed && codePoint > 0xFFFF ? 2 : 1; }
};

// The character starting at offset, which must lie inside the text.
Utf8Character DecodeUtf8(std::string_view text, std::size_t offset);

// Lengths in UTF-16 units, the unit that text lengths and columns are counted
// in: a character above U+FFFF counts 2, any other character 1. A byte that
// does not belong to a well-formed UTF-8 sequence (stray, truncated, overlong,
// surrogate, beyond U+10FFFF) counts 1 on its own.
std::size_t Utf16Length(std::string_view utf8);

// The UTF-16 units of the characters that start before byteOffset (clipped
// to the text), so an offset inside a character lies after it.
std::size_t Utf16Offset(std::string_view utf8, std::size_t byteOffset);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(char32_t codePoint, std::string& out);

// Upper case for display, independent of the process locale: ASCII, the
// Latin-1 Supplement, Latin Extended-A, Greek and Cyrillic (with its
// supplement) map to their capitals ("ß" to "SS"); every other character,
// and every byte that is not well-formed UTF-8, is kept as it is.
std::string ToUpperCase(std::string_view utf8);

// Lower case of the ASCII letters only, for keys and ids (content ids and
// culture codes are ASCII; other bytes pass through unchanged).
std::string ToLowerAscii(std::string_view text);

} // namespace kestal::fw
