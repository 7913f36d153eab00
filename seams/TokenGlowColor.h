#pragma once

namespace kestal {

// The two kinds of glow a token shows; the interface style maps them to colours.
enum class TokenGlowColor { Default = 0, OnHover = 1 };

// A glow colour given directly, RGBA in 0..1.
struct GlowColour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const GlowColour&) const = default;
};

} // namespace kestal
