/*
 * Draws a canvas in two passes: a walk in hierarchy order culls and lists what is to be drawn,
 * then, once the hidden parts of composed pictures are worked out front to back, the list is drawn
 * back to front. A composed group met in the walk becomes one picture item, is skipped, or is
 * walked through like any other object. Composing such a picture comes back in through
 * DrawSubtree, which fills no list and draws at once into the painter's current output.
 */
#include "framework/ui/CanvasRenderer.h"

#include "framework/GameObject.h"
#include "framework/gfx/OcclusionGrid.h"
#include "framework/gfx/Painter.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiTraversal.h"

#include <cmath>
#include <vector>

namespace kestal::fw {

namespace {

// One thing to draw on a canvas, kept until the whole canvas is walked so
// that what composed pictures in front hide can be left out.
struct DrawItem {
    Graphic* graphic = nullptr;
    Mat4 world;
    float alpha = 1.0f;
    std::optional<Rect> clip;
    // An item holds either a graphic or a picture. A placement comes only with a picture, and
    // visible is filled and read only where there is a placement.
    std::optional<ComposedGroup::Picture> picture;
    std::optional<Painter::LayerPlacement> placement;
    std::vector<PixelBox> visible;
};

// Draws the graphics of the objects a walk meets into the painter's
// output (or lists them to draw later), changing the painter's clip only
// when it changes.
struct GraphicsPass {
    Painter& painter;
    const Canvas* canvas;
    Rect output;
    std::optional<Rect> appliedClip;
    bool animating = false;
    std::vector<DrawItem>* later = nullptr;

    GraphicsPass(Painter& painter_, const Canvas* canvas_)
        : painter(painter_), canvas(canvas_),
          output(0, 0, static_cast<float>(painter_.Width()), static_cast<float>(painter_.Height())) {
        // Puts the painter in the state appliedClip starts from, so that Clip can compare against
        // it from the first draw.
        painter.SetClip(std::nullopt);
    }

    const Rect& Area(const UiNode& node) const { return node.clip ? *node.clip : output; }

    void Clip(const std::optional<Rect>& clip) {
        if (clip != appliedClip) {
            painter.SetClip(clip);
            appliedClip = clip;
        }
    }

    DrawContext Context(const Mat4& world, float alpha) const {
        return DrawContext{painter, canvas, world, alpha};
    }

    void DrawGraphics(const UiNode& node) {
        const UiRect* rect = node.object.Get<UiRect>();
        if (!rect) {
            return;
        }
        for (const auto& component : node.object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->Enabled()) {
                continue;
            }
            const Rect bounds = UiTraversal::ScreenBounds(canvas, node.world, rect->GetRect());
            // Only a rectangle with some width and height can be culled; an empty one still
            // reaches its graphic.
            if (!Area(node).Overlaps(bounds) && bounds.width > 0 && bounds.height > 0) {
                continue;
            }
            // Graphics culled above do not count, so a fade outside the output does not keep a
            // composed picture stale.
            animating = animating || graphic->IsAnimating();
            if (later) {
                later->push_back(DrawItem{graphic, node.world, node.groups.alpha, node.clip, {}, {}, {}});
                continue;
            }
            Clip(node.clip);
            graphic->Draw(Context(node.world, node.groups.alpha));
        }
    }

    void Draw(const DrawItem& item) {
        Clip(item.clip);
        if (item.graphic) {
            item.graphic->Draw(Context(item.world, item.alpha));
        } else if (item.placement) {
            painter.DrawLayerParts(item.picture->layer, *item.placement, item.visible);
        } else {
            painter.DrawLayer(item.picture->layer, item.picture->quad, item.picture->alpha);
        }
    }
};

ComposedGroup* EnabledGroup(const GameObject& object) {
    ComposedGroup* group = object.Get<ComposedGroup>();
    return group && group->Enabled() ? group : nullptr;
}

// Rounds inward, so that a pixel only partly inside is left out, and turns a y that grows upwards
// into rows counted from the top. With an output height of 100, y from 10.5 to 20.5 gives a top of
// 80 and a bottom of 89, nine rows.
PixelBox ScreenPixels(const Rect& screen, int outputHeight) {
    const int left = static_cast<int>(std::ceil(screen.x));
    const int top = static_cast<int>(std::ceil(outputHeight - screen.Max().y));
    const int right = static_cast<int>(std::floor(screen.Max().x));
    const int bottom = static_cast<int>(std::floor(outputHeight - screen.y));
    return {left, top, right - left, bottom - top};
}

// Front to back: each picture copied pixel for pixel keeps the parts that
// no opaque middle of a picture in front covers, then covers its own.
void LeaveOutHidden(std::vector<DrawItem>& items, const Painter& painter) {
    OcclusionGrid grid(painter.Width(), painter.Height());
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // Plain graphics and pictures without a placement take no part: they hide nothing and are
        // drawn whole.
        if (!item->placement) {
            continue;
        }
        // Asked before this picture's own body is added to the grid, or it would hide itself.
        item->visible = grid.Uncovered(item->placement->box);
        PixelBox body = item->placement->body;
        if (item->clip) {
            // What the clip cuts away is never drawn, so it must not hide anything behind it.
            body = body.Intersect(ScreenPixels(*item->clip, painter.Height()));
        }
        grid.Cover(body);
    }
}

} // namespace

void CanvasRenderer::RenderAll(Painter& painter) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        Render(*canvas, painter);
    }
    // The last canvas may have left its clip set.
    painter.SetClip(std::nullopt);
    painter.EndFrame();
}

void CanvasRenderer::Render(Canvas& canvas, Painter& painter) {
    GraphicsPass pass(painter, &canvas);
    std::vector<DrawItem> items;
    pass.later = &items;
    UiTraversal::Walk(canvas, [&](const UiNode& node) {
        if (ComposedGroup* group = EnabledGroup(node.object)) {
            std::optional<ComposedGroup::Picture> picture;
            switch (group->Prepare(pass.Context(node.world, node.groups.alpha), pass.Area(node), picture)) {
            case ComposedGroup::Drawing::Nothing:
                return false;
            case ComposedGroup::Drawing::Picture:
                items.push_back(DrawItem{nullptr,
                                         {},
                                         1.0f,
                                         node.clip,
                                         picture,
                                         painter.PlaceLayer(picture->layer, picture->quad, picture->alpha),
                                         {}});
                // False keeps the walk out of the subtree, whose graphics are already in the
                // picture and would otherwise be drawn again over it.
                return false;
            case ComposedGroup::Drawing::Directly:
                break;
            }
        }
        pass.DrawGraphics(node);
        return true;
    });
    LeaveOutHidden(items, painter);
    pass.later = nullptr;
    for (const DrawItem& item : items) {
        pass.Draw(item);
    }
}

bool CanvasRenderer::DrawSubtree(Painter& painter, GameObject& root, const Mat4& world) {
    GraphicsPass pass(painter, nullptr);
    // Starts from a neutral effect because the fade from above is put on the finished picture;
    // starting at that alpha here would apply it twice.
    UiTraversal::WalkSubtree(nullptr, root, world, CanvasGroup::Effect{}, [&](const UiNode& node) {
        pass.DrawGraphics(node);
        return true;
    });
    return pass.animating;
}

} // namespace kestal::fw
