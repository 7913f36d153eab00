#pragma once

namespace kestal::fw {

class Canvas;
class Painter;

// Draws every active root canvas, in sort order, through a painter:
// graphics in hierarchy order (later siblings on top), clipped by masks,
// skipping what lies wholly outside the screen or its clip.
struct CanvasRenderer {
    static void RenderAll(Painter& painter);
    static void Render(Canvas& canvas, Painter& painter);
};

} // namespace kestal::fw
