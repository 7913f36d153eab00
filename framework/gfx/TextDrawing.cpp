#include "framework/gfx/TextDrawing.h"

#include <cmath>

namespace kestal::fw {

namespace {

// Glyphs drawn upright are moved onto whole pixels, so they stay sharp and
// every renderer samples them alike.
Quad SnapUpright(Quad quad) {
    const bool upright = std::abs(quad[0].x - quad[1].x) < 1e-3f && std::abs(quad[0].y - quad[3].y) < 1e-3f;
    if (!upright) {
        return quad;
    }
    const Vec2 shift{std::round(quad[0].x) - quad[0].x, std::round(quad[0].y) - quad[0].y};
    for (Vec2& corner : quad) {
        corner += shift;
    }
    return quad;
}

} // namespace

void TextDrawing::Draw(Painter& painter, const TextLayoutResult& layout, const Colour& colour,
                       const BoxToQuad& toQuad) {
    for (const TextRun& run : layout.runs) {
        const TextRunCache::Entry& entry = painter.TextRuns().Get(run);
        if (!entry.texture) {
            continue;
        }
        // The raster may be a little wider than the measured advance
        // (italic overhang); draw it at its own size.
        const float scale = layout.unitsPerPixel;
        const Rect box(run.x, run.y, entry.width * scale, entry.height * scale);
        const Colour tint = run.style.colour ? *run.style.colour * colour : colour;
        painter.DrawTexture(entry.texture.get(), SnapUpright(toQuad(box)), tint);
    }
}

} // namespace kestal::fw
