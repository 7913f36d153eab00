#pragma once

#include "framework/gfx/Colour.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

// The look of one span of text, as the markup sets it.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Colour> colour;
    // Multiplies the text's own font size (<size=150%>) ...
    float sizeScale = 1.0f;
    // ... or replaces it (<size=30>); 0 when not set.
    float size = 0.0f;
    std::string link;

    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
};

// Markup: <b>, <i>, <color=#RRGGBB[AA]>, <size=N> or <size=N%>, <link=id>
// (or <link="id">), each closed by its </tag>. Tags that change nothing
// here (<mspace=..>, <nobr>, ...) and unknown tags are dropped; text that
// only looks like a tag ("a < b") stays text.
struct RichText {
    static std::vector<TextSpan> Parse(std::string_view markup);
    // The text with every tag removed.
    static std::string Strip(std::string_view markup);
};

} // namespace kestal::fw
