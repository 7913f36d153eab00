/*
 * Holds a colour as four floats and gives the arithmetic for tinting, fading and comparing it.
 * Bytes come in through FromBytes and go out through ToByte, which gives back the same byte for an
 * unchanged channel. Results between those two are not clamped, so a channel can leave 0..1 until
 * ToByte limits it.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestal::fw {

// A linear RGBA colour, each channel 0..1.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Colour FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional).
    static std::optional<Colour> FromHex(std::string_view text);

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }

    constexpr Colour operator*(const Colour& other) const {
        return {r * other.r, g * other.g, b * other.b, a * other.a};
    }
    // Exact float comparison; SqrDistance suits colours that only need to be close.
    constexpr bool operator==(const Colour&) const = default;
    constexpr Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Squared, with alpha counted like the other channels, so a tolerance compared with it must be
    // squared too.
    constexpr float SqrDistance(const Colour& other) const {
        return (r - other.r) * (r - other.r) + (g - other.g) * (g - other.g) + (b - other.b) * (b - other.b) +
               (a - other.a) * (a - other.a);
    }
    static constexpr Colour Lerp(const Colour& from, const Colour& to, float fraction) {
        // Fractions outside 0..1 give an end colour instead of overshooting.
        fraction = std::clamp(fraction, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * fraction, from.g + (to.g - from.g) * fraction,
                from.b + (to.b - from.b) * fraction, from.a + (to.a - from.a) * fraction};
    }

    static constexpr std::uint8_t ToByte(float channel) {
        // Adding a half rounds to nearest, since the cast truncates: 0.5 becomes 127.5 + 0.5 =
        // 128.
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

} // namespace kestal::fw
