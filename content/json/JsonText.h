#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestal {

// Character rules shared by both JSON readers, so the fast reader and the
// exact reader can never disagree about what a blank or an escape is.
class JsonText {
public:
    static constexpr std::size_t MaxDepth = 256;
    static constexpr std::size_t MaxTextBytes = 64u * 1024u * 1024u;

    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    static void LowerAscii(std::string& text);

    // Bytes of the UTF-8 sequence that starts with lead (1 for a stray byte),
    // so a warning can quote a whole character.
    static std::size_t SequenceLength(unsigned char lead);

    // The character starting at offset, clipped to the text.
    static std::string_view CharacterAt(std::string_view text, std::size_t offset);

    // Reads the escape whose letter is at text[offset] (the byte after the
    // backslash) and appends what it stands for. Returns the offset after the
    // escape, or nullopt when it is not one we understand. "\uXXXX" pairs of
    // surrogates become one code point; a lone surrogate becomes U+FFFD.
    static std::optional<std::size_t> AppendEscape(std::string_view text, std::size_t offset,
                                                   std::string& out);

    static void AppendUtf8(std::uint32_t codePoint, std::string& out);

private:
    static std::optional<std::uint32_t> ReadHex4(std::string_view text, std::size_t offset);
};

} // namespace kestal
