/*
 * Parses hex colour text two digits at a time into bytes, then scales them to channels through
 * FromBytes.
 */
#include "framework/gfx/Colour.h"

#include <charconv>

namespace kestal::fw {

std::optional<Colour> Colour::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts opaque for the six-digit form.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const char* first = text.data() + i * 2;
        auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        // from_chars stops at the first non-hex character, so "1G" parses but ends early and is
        // rejected here.
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace kestal::fw
