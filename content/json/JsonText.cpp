/*
 * Byte-level helpers for JSON text: lower-casing, cutting out one character, and decoding escapes.
 * They hold no state; a caller passes the text with an offset and, for an escape, gets back the
 * offset where reading goes on, or nullopt when the escape is malformed or cut short.
 */
#include "content/json/JsonText.h"

#include "framework/TextUtilities.h"

namespace kestal {

// Bytes outside A to Z stay as they are, so multi-byte UTF-8 characters survive and the length
// never changes.
void JsonText::LowerAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

std::string_view JsonText::CharacterAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size())
        return {};
    // A broken sequence is quoted a byte at a time, so it never swallows the
    // quote or bracket after it.
    return text.substr(offset, fw::DecodeUtf8(text, offset).length);
}

// Needs exactly four hex digits of either case, each shifting the value up by 16: "00e9" gives 14
// * 16 + 9 = 233.
std::optional<std::uint32_t> JsonText::ReadHex4(std::string_view text, std::size_t offset) {
    if (offset + 4 > text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = offset; i < offset + 4; ++i) {
        const char c = text[i];
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// The offset is that of the character after the backslash. Nothing is appended to out when the
// result is nullopt.
std::optional<std::size_t> JsonText::AppendEscape(std::string_view text, std::size_t offset,
                                                  std::string& out) {
    if (offset >= text.size())
        return std::nullopt;
    switch (text[offset]) {
    case 'n':
        out += '\n';
        return offset + 1;
    case 'r':
        out += '\r';
        return offset + 1;
    case 't':
        out += '\t';
        return offset + 1;
    case 'b':
        out += '\b';
        return offset + 1;
    case 'f':
        out += '\f';
        return offset + 1;
    case '"':
        out += '"';
        return offset + 1;
    case '\\':
        out += '\\';
        return offset + 1;
    case '/':
        out += '/';
        return offset + 1;
    case 'u':
        break;
    default:
        return std::nullopt;
    }
    const auto unit = ReadHex4(text, offset + 1);
    if (!unit)
        return std::nullopt;
    std::size_t next = offset + 5;
    constexpr std::uint32_t replacement = 0xFFFD;
    // A low surrogate with no high one before it stands for no character, so U+FFFD takes its
    // place.
    if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
        fw::AppendUtf8(replacement, out);
    } else if (*unit >= 0xD800 && *unit <= 0xDBFF) {
        const bool lowFollows = next + 1 < text.size() && text[next] == '\\' && text[next + 1] == 'u';
        const auto low = lowFollows ? ReadHex4(text, next + 2) : std::nullopt;
        if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The second escape is consumed here as well, six bytes more.
            fw::AppendUtf8(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00), out);
            next += 6;
        } else {
            // Only the high half is consumed, so an escape after it is left for the caller's next
            // step.
            fw::AppendUtf8(replacement, out);
        }
    } else {
        fw::AppendUtf8(*unit, out);
    }
    return next;
}

} // namespace kestal
