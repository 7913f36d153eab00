#include "framework/gfx/TextDrawing.h"

namespace kestal::fw {

void TextDrawing::Draw(Painter& painter, const TextLayoutResult& layout, const Colour& colour,
                       const BoxToQuad& toQuad, const RunColouring& runColour) {
    for (const TextRun& run : layout.runs) {
        const TextRunCache::Entry& entry = painter.TextRuns().Get(run);
        if (!entry.texture) {
            continue;
        }
        // The raster may be a little wider than the measured advance
        // (italic overhang); draw it at its own size.
        const float scale = layout.unitsPerPixel;
        const Rect box(run.x, run.y, entry.width * scale, entry.height * scale);
        const std::optional<Colour> own = runColour ? runColour(run) : run.style.colour;
        const Colour tint = own ? *own * colour : colour;
        painter.DrawTexture(entry.texture.get(), Painter::SnapUpright(toQuad(box)), tint);
    }
}

} // namespace kestal::fw
