/*
 * Queues text labels in a static list and draws them in the order they were added. Label only
 * stores the text and its settings; layout happens in Draw, which then empties the list, so a
 * lasting label must be added again each frame.
 */
#include "framework/gfx/ImmediateLabels.h"

#include "framework/gfx/Painter.h"
#include "framework/gfx/TextDrawing.h"

namespace kestal::fw {

std::vector<ImmediateLabels::Entry>& ImmediateLabels::Queue() {
    static std::vector<Entry> queue;
    return queue;
}

void ImmediateLabels::Label(const Rect& screenYDown, std::string text, const Colour& colour, float fontSize,
                            bool richText) {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.richText = richText;
    // Without wrapping, a long line is not broken at the width of its rectangle.
    settings.wrap = false;
    Queue().push_back(Entry{screenYDown, std::move(text), colour, settings});
}

void ImmediateLabels::Draw(Painter& painter) {
    const float height = static_cast<float>(painter.Height());
    for (const Entry& entry : Queue()) {
        const TextLayoutResult layout = TextLayout::Build(entry.text, entry.settings, entry.rect.Size());
        TextDrawing::Draw(painter, layout, entry.colour, [&](const Rect& run) {
            const float left = entry.rect.x + run.x;
            const float right = left + run.width;
            // Turns y down into the painter's y up: at height 960, a rectangle at y 10 with a run
            // at y 4 has its top at 946. The corners then go lower left, upper left, upper right,
            // lower right.
            const float top = height - (entry.rect.y + run.y);
            const float bottom = top - run.height;
            return Quad{Vec2{left, bottom}, Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}};
        });
    }
    Queue().clear();
}

std::size_t ImmediateLabels::Pending() {
    return Queue().size();
}

void ImmediateLabels::ResetForTests() {
    Queue().clear();
}

} // namespace kestal::fw
