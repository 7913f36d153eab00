#pragma once

namespace kestal::fw {

class Canvas;
class GameObject;
class Painter;
struct Mat4;

// Draws every active root canvas, in sort order, through a painter:
// graphics in hierarchy order (later siblings on top), clipped by masks,
// skipping what lies wholly outside the screen or its clip. A subtree with
// a composed group is drawn as that group's picture.
struct CanvasRenderer {
    static void RenderAll(Painter& painter);
    static void Render(Canvas& canvas, Painter& painter);
    // Draws an object and everything below it into the painter's current
    // output, `world` taking the object's own space to output pixels. The
    // object's own canvas groups are left to the caller, and composed
    // groups below are drawn through. Returns whether anything drawn is
    // animating.
    static bool DrawSubtree(Painter& painter, GameObject& root, const Mat4& world);
};

} // namespace kestal::fw
