#include "framework/Guid.h"

#include "framework/Random.h"

#include <cstdint>
#include <initializer_list>

namespace kestal::fw {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Writes the 16 hex digits of bits, most significant first, putting a hyphen
// before every digit whose index is listed.
void AppendHex(std::uint64_t bits, std::initializer_list<int> hyphensBefore, std::string& out) {
    for (int digit = 0; digit < 16; ++digit) {
        for (const int at : hyphensBefore)
            if (at == digit)
                out += '-';
        out += HexDigits[(bits >> (60 - 4 * digit)) & 0xF];
    }
}

} // namespace

std::string NewGuid() {
    auto& engine = Random::Engine();
    std::uint64_t high = engine();
    std::uint64_t low = engine();
    // The version digit (the 13th) is 4; the variant's top two bits are 10.
    high = (high & ~std::uint64_t{0xF000}) | std::uint64_t{0x4000};
    low = (low & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);

    std::string text;
    text.reserve(36);
    AppendHex(high, {8, 12}, text);
    AppendHex(low, {0, 4}, text);
    return text;
}

} // namespace kestal::fw
