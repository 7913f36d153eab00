/*
 * Decodes and encodes UTF-8 by hand, counts text in UTF-16 units and changes letter case, with
 * fixed tables for the capitals. The text walks rest on DecodeUtf8: Utf16Offset and ToUpperCase
 * advance by the length of the piece it returns, which is at least 1 even for a bad byte, so their
 * loops end on any input. ToUpperCase tries SpecialCapitals first, then CaseRanges, and encodes
 * the result with AppendUtf8. Nothing here keeps state between calls.
 */
#include "framework/TextUtilities.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kestal::fw {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Which code points of a range have a capital: all of them, or only the odd
// or even ones where small and capital letters alternate.
enum class Members { All, Odd, Even };

// Both ends are inclusive, and toCapital is added to the code point: 0x0061 with -0x20 gives
// 0x0041.
struct CaseRange {
    char32_t first;
    char32_t last;
    int toCapital;
    Members members = Members::All;
};

// Sorted by code point; each small letter maps to one capital. Letters
// whose capital is more than one character are in SpecialCapitals.
constexpr std::array CaseRanges{
    // ASCII and Latin-1 Supplement
    CaseRange{0x0061, 0x007A, -0x20},
    CaseRange{0x00B5, 0x00B5, 0x039C - 0x00B5}, // micro sign to Greek mu
    CaseRange{0x00E0, 0x00F6, -0x20},
    CaseRange{0x00F8, 0x00FE, -0x20},
    CaseRange{0x00FF, 0x00FF, 0x0178 - 0x00FF},
    // Latin Extended-A
    CaseRange{0x0101, 0x012F, -1, Members::Odd},
    CaseRange{0x0131, 0x0131, 'I' - 0x0131}, // dotless i
    CaseRange{0x0133, 0x0137, -1, Members::Odd},
    CaseRange{0x013A, 0x0148, -1, Members::Even},
    CaseRange{0x014B, 0x0177, -1, Members::Odd},
    CaseRange{0x017A, 0x017E, -1, Members::Even},
    CaseRange{0x017F, 0x017F, 'S' - 0x017F}, // long s
    // Greek and Coptic
    CaseRange{0x0371, 0x0373, -1, Members::Odd},
    CaseRange{0x0377, 0x0377, -1},
    CaseRange{0x037B, 0x037D, 0x03FD - 0x037B},
    CaseRange{0x03AC, 0x03AC, 0x0386 - 0x03AC},
    CaseRange{0x03AD, 0x03AF, 0x0388 - 0x03AD},
    CaseRange{0x03B1, 0x03C1, -0x20},
    CaseRange{0x03C2, 0x03C2, 0x03A3 - 0x03C2}, // final sigma
    CaseRange{0x03C3, 0x03CB, -0x20},
    CaseRange{0x03CC, 0x03CC, 0x038C - 0x03CC},
    CaseRange{0x03CD, 0x03CE, 0x038E - 0x03CD},
    CaseRange{0x03D0, 0x03D0, 0x0392 - 0x03D0},
    CaseRange{0x03D1, 0x03D1, 0x0398 - 0x03D1},
    CaseRange{0x03D5, 0x03D5, 0x03A6 - 0x03D5},
    CaseRange{0x03D6, 0x03D6, 0x03A0 - 0x03D6},
    CaseRange{0x03D7, 0x03D7, 0x03CF - 0x03D7},
    CaseRange{0x03D9, 0x03EF, -1, Members::Odd},
    CaseRange{0x03F0, 0x03F0, 0x039A - 0x03F0},
    CaseRange{0x03F1, 0x03F1, 0x03A1 - 0x03F1},
    CaseRange{0x03F2, 0x03F2, 0x03F9 - 0x03F2},
    CaseRange{0x03F3, 0x03F3, 0x037F - 0x03F3},
    CaseRange{0x03F5, 0x03F5, 0x0395 - 0x03F5},
    CaseRange{0x03F8, 0x03F8, -1},
    CaseRange{0x03FB, 0x03FB, -1},
    // Cyrillic and Cyrillic Supplement
    CaseRange{0x0430, 0x044F, -0x20},
    CaseRange{0x0450, 0x045F, -0x50}, // ѐ to џ, ё among them
    CaseRange{0x0461, 0x0481, -1, Members::Odd},
    CaseRange{0x048B, 0x04BF, -1, Members::Odd},
    CaseRange{0x04C2, 0x04CE, -1, Members::Even},
    CaseRange{0x04CF, 0x04CF, 0x04C0 - 0x04CF},
    CaseRange{0x04D1, 0x04FF, -1, Members::Odd},
    CaseRange{0x0501, 0x052F, -1, Members::Odd},
};

struct SpecialCapital {
    char32_t small;
    std::string_view capitals;
};

// None of these code points lies in CaseRanges, so without this table CapitalOf would return them
// unchanged. The views point at string literals, which stay valid for the whole run.
constexpr std::array SpecialCapitals{
    SpecialCapital{0x00DF, "SS"},
    SpecialCapital{0x0149, "\u02BCN"},
    SpecialCapital{0x0390, "\u0399\u0308\u0301"},
    SpecialCapital{0x03B0, "\u03A5\u0308\u0301"},
};

// The binary search finds the first range whose last is not below the code point, so CaseRanges
// must stay sorted and free of overlaps. U+0451 lands in 0x0450 to 0x045F and becomes 0x0401.
char32_t CapitalOf(char32_t codePoint) {
    const auto range =
        std::lower_bound(CaseRanges.begin(), CaseRanges.end(), codePoint,
                         [](const CaseRange& entry, char32_t wanted) { return entry.last < wanted; });
    // The search compares upper ends only, so a code point in a gap lands on the next range:
    // U+00F7 finds 0x00F8 to 0x00FE and is left alone.
    if (range == CaseRanges.end() || codePoint < range->first)
        return codePoint;
    const bool odd = codePoint % 2 == 1;
    // In an alternating range the other parity is already a capital: 0x0101 becomes 0x0100, while
    // 0x0102 stays.
    if ((range->members == Members::Odd && !odd) || (range->members == Members::Even && odd))
        return codePoint;
    return static_cast<char32_t>(static_cast<int>(codePoint) + range->toCapital);
}

std::optional<std::string_view> SpecialCapitalsOf(char32_t codePoint) {
    for (const SpecialCapital& special : SpecialCapitals)
        if (special.small == codePoint)
            return special.capitals;
    return std::nullopt;
}

} // namespace

void AppendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // Two bytes carry 5 + 6 bits: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Overlong forms, surrogates and values past U+10FFFF are ill-formed, as
// UTF-8 decoders that replace bad input must treat them.
Utf8Character DecodeUtf8(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t smallest = 0;
    // The lead byte fixes the length and the smallest value that needs that length. 0x80 to 0xBF
    // and 0xF8 upward cannot begin a sequence.
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        smallest = 0x10000;
    } else {
        return {};
    }
    // The offset lies inside the text, so the subtraction cannot wrap. This check must come before
    // the loop reads text[offset + i].
    if (text.size() - offset < length)
        return {};
    // The mask drops the length bits of the lead, keeping 0x1F, 0x0F or 0x07. E2 82 AC starts at
    // 0x2, then gives 0x82 and 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte))
            return {};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // C0 80 passes the byte checks but decodes to 0, below 0x80, so it is refused as overlong.
    if (codePoint < smallest || surrogate || codePoint > 0x10FFFF)
        return {};
    return {codePoint, length, true};
}

std::size_t Utf16Offset(std::string_view utf8, std::size_t byteOffset) {
    const std::size_t end = std::min(byteOffset, utf8.size());
    std::size_t units = 0;
    for (std::size_t at = 0; at < end;) {
        // Decoding sees the whole text, not just the part before end, so a character cut by
        // byteOffset counts in full: with "a" and then a four-byte character, offset 3 gives 1 + 2
        // = 3.
        const Utf8Character piece = DecodeUtf8(utf8, at);
        units += piece.Utf16Units();
        at += piece.length;
    }
    return units;
}

std::size_t Utf16Length(std::string_view utf8) {
    return Utf16Offset(utf8, utf8.size());
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    // Bytes of multi-byte characters are 0x80 or above and never match A to Z, so UTF-8 text stays
    // intact.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string ToUpperCase(std::string_view utf8) {
    std::string upper;
    // Only a first guess: U+0390 grows from 2 bytes to 6, while U+0131 shrinks from 2 to 1.
    upper.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character piece = DecodeUtf8(utf8, at);
        // The raw byte is copied, since encoding piece.codePoint would put the three bytes of
        // U+FFFD in its place.
        if (!piece.wellFormed)
            upper += utf8[at];
        else if (const auto special = SpecialCapitalsOf(piece.codePoint))
            upper += *special;
        else
            AppendUtf8(CapitalOf(piece.codePoint), upper);
        at += piece.length;
    }
    return upper;
}

} // namespace kestal::fw
