#include "framework/ui/CanvasRenderer.h"

#include "framework/GameObject.h"
#include "framework/gfx/Painter.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiTraversal.h"

namespace kestal::fw {

namespace {

// Draws the graphics of the objects a walk meets into the painter's
// output, changing the painter's clip only when it changes.
struct GraphicsPass {
    Painter& painter;
    const Canvas* canvas;
    Rect output;
    std::optional<Rect> appliedClip;
    bool animating = false;

    GraphicsPass(Painter& painter_, const Canvas* canvas_)
        : painter(painter_), canvas(canvas_),
          output(0, 0, static_cast<float>(painter_.Width()), static_cast<float>(painter_.Height())) {
        painter.SetClip(std::nullopt);
    }

    const Rect& Area(const UiNode& node) const { return node.clip ? *node.clip : output; }

    void Clip(const UiNode& node) {
        if (node.clip != appliedClip) {
            painter.SetClip(node.clip);
            appliedClip = node.clip;
        }
    }

    DrawContext Context(const UiNode& node) const {
        return DrawContext{painter, canvas, node.world, node.groups.alpha};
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
            if (!Area(node).Overlaps(bounds) && bounds.width > 0 && bounds.height > 0) {
                continue;
            }
            Clip(node);
            graphic->Draw(Context(node));
            animating = animating || graphic->IsAnimating();
        }
    }
};

ComposedGroup* EnabledGroup(const GameObject& object) {
    ComposedGroup* group = object.Get<ComposedGroup>();
    return group && group->Enabled() ? group : nullptr;
}

} // namespace

void CanvasRenderer::RenderAll(Painter& painter) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        Render(*canvas, painter);
    }
    painter.SetClip(std::nullopt);
    painter.EndFrame();
}

void CanvasRenderer::Render(Canvas& canvas, Painter& painter) {
    GraphicsPass pass(painter, &canvas);
    UiTraversal::Walk(canvas, [&](const UiNode& node) {
        if (ComposedGroup* group = EnabledGroup(node.object)) {
            pass.Clip(node);
            if (group->Draw(pass.Context(node), pass.Area(node))) {
                return false;
            }
        }
        pass.DrawGraphics(node);
        return true;
    });
}

bool CanvasRenderer::DrawSubtree(Painter& painter, GameObject& root, const Mat4& world) {
    GraphicsPass pass(painter, nullptr);
    UiTraversal::WalkSubtree(nullptr, root, world, CanvasGroup::Effect{}, [&](const UiNode& node) {
        pass.DrawGraphics(node);
        return true;
    });
    return pass.animating;
}

} // namespace kestal::fw
