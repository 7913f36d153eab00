#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestal {

// Character rules shared by both JSON readers, so the fast reader and the
// exact reader can never disagree about what a blank or an escape is.
class JsonText {
public:
    static constexpr std::size_t MaxDepth = 256;
    static constexpr std::size_t MaxTextBytes = 64u * 1024u * 1024u;

    static bool IsSpace(char character) {
        const auto byte = static_cast<unsigned char>(character);
        return byte <= ' ' && ((spaces >> byte) & 1) != 0;
    }

    // The first '"' or '\\' in [at, end), or end: where a quoted string
    // stops being plain text. Sixteen bytes at a time where the machine
    // allows, since string bodies are most of a content file.
    static const char* FindQuoteOrBackslash(const char* at, const char* end) {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        for (; end - at >= 16; at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const int hits = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
            if (hits != 0)
                return at + __builtin_ctz(static_cast<unsigned>(hits));
        }
#endif
        while (at != end && *at != '"' && *at != '\\')
            ++at;
        return at;
    }

    // The first '"', '\\' or bracket in [at, end), or end: where a walk over
    // brackets outside strings has something to look at. The runs between
    // are indents and separators.
    static const char* FindQuoteBackslashOrBracket(const char* at, const char* end) {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        // '[' and ']' are '{' and '}' without the 0x20 bit.
        const __m128i caseBit = _mm_set1_epi8(0x20);
        const __m128i openBrace = _mm_set1_epi8('{');
        const __m128i closeBrace = _mm_set1_epi8('}');
        for (; end - at >= 16; at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i folded = _mm_or_si128(chunk, caseBit);
            const __m128i found = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
                _mm_or_si128(_mm_cmpeq_epi8(folded, openBrace), _mm_cmpeq_epi8(folded, closeBrace)));
            const int hits = _mm_movemask_epi8(found);
            if (hits != 0)
                return at + __builtin_ctz(static_cast<unsigned>(hits));
        }
#endif
        for (; at != end; ++at)
            switch (*at) {
            case '"':
            case '\\':
            case '{':
            case '}':
            case '[':
            case ']':
                return at;
            default:
                break;
            }
        return at;
    }

    // The first byte in [at, end) that is not a blank, or end. Texts are
    // mostly indented by hand or by a writer, so runs of blanks are long and
    // are skipped sixteen bytes at a time where the machine allows; the
    // blanks are ' ' and the run from '\t' to '\r'.
    static const char* SkipSpaces(const char* at, const char* end) {
        if (at == end || !IsSpace(*at))
            return at;
#if defined(__SSE2__)
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i tab = _mm_set1_epi8('\t');
        const __m128i lastControlBlank = _mm_set1_epi8('\r' - '\t');
        for (; end - at >= 16; at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i fromTab = _mm_sub_epi8(chunk, tab);
            const __m128i blanks =
                _mm_or_si128(_mm_cmpeq_epi8(chunk, space),
                             _mm_cmpeq_epi8(_mm_max_epu8(fromTab, lastControlBlank), lastControlBlank));
            const auto notBlank = static_cast<unsigned>(~_mm_movemask_epi8(blanks)) & 0xFFFFu;
            if (notBlank != 0)
                return at + __builtin_ctz(notBlank);
        }
#endif
        while (at != end && IsSpace(*at))
            ++at;
        return at;
    }

    static void LowerAscii(std::string& text);

    // The character starting at offset, so a warning can quote a whole
    // character; empty at the end of the text, one byte where the text is
    // not well-formed UTF-8.
    static std::string_view CharacterAt(std::string_view text, std::size_t offset);

    // Reads the escape whose letter is at text[offset] (the byte after the
    // backslash) and appends what it stands for. Returns the offset after the
    // escape, or nullopt when it is not one we understand. "\uXXXX" pairs of
    // surrogates become one code point; a lone surrogate becomes U+FFFD.
    static std::optional<std::size_t> AppendEscape(std::string_view text, std::size_t offset,
                                                   std::string& out);

private:
    // A bit per blank byte value rather than a chain of comparisons:
    // blanks are tested at almost every step of a read.
    static constexpr std::uint64_t spaces =
        (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\r') | (1ull << '\v') | (1ull << '\f');

    static std::optional<std::uint32_t> ReadHex4(std::string_view text, std::size_t offset);
};

} // namespace kestal
