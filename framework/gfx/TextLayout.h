#pragma once

#include "framework/gfx/FontAsset.h"
#include "framework/gfx/RichText.h"
#include "framework/gfx/Vec2.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text is set: the face, the size in canvas units and the box rules.
struct TextSettings {
    std::shared_ptr<const FontAsset> font = FontAsset::Latin();
    float fontSize = 24.0f;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    bool wrap = true;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1.0f;
    // With auto-size, the largest size in [minSize, maxSize] that fits the
    // box is used instead of fontSize.
    bool autoSize = false;
    float minSize = 10.0f;
    float maxSize = 72.0f;
    // A word wider than the box is broken between its characters rather
    // than run out of the box; with auto-size only at the smallest size,
    // when the text fits no other way.
    bool breakWords = false;
    // Screen pixels per canvas unit, so that glyphs are rasterised sharp.
    float pixelScale = 1.0f;

    bool operator==(const TextSettings&) const = default;
};

// One piece of a line in one style, placed in the box with y growing down
// from the box's top edge (canvas units).
struct TextRun {
    std::string text;
    std::shared_ptr<const FontAsset> font;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    TextStyle style;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    // The extent of the set text: its widest line and the height of all lines.
    Vec2 size;
    float fontSize = 0.0f;
    int lineCount = 0;
    // Canvas units per raster pixel of the runs.
    float unitsPerPixel = 1.0f;
};

// Sets text into a box: markup, wrapping at spaces, after a word's hyphen
// and between CJK characters (which need no spaces), alignment and
// auto-size.
struct TextLayout {
    static TextLayoutResult Build(std::string_view text, const TextSettings& settings, Vec2 boxSize);
};

} // namespace kestal::fw
