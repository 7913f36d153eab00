#include "framework/ui/CanvasRenderer.h"

#include "framework/GameObject.h"
#include "framework/gfx/Painter.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiTraversal.h"

namespace kestal::fw {

void CanvasRenderer::RenderAll(Painter& painter) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        Render(*canvas, painter);
    }
    painter.SetClip(std::nullopt);
}

void CanvasRenderer::Render(Canvas& canvas, Painter& painter) {
    const Rect screen(0, 0, static_cast<float>(painter.Width()), static_cast<float>(painter.Height()));
    std::optional<Rect> appliedClip;
    painter.SetClip(std::nullopt);
    UiTraversal::Walk(canvas, [&](const UiNode& node) {
        const UiRect* rect = node.object.Get<UiRect>();
        for (const auto& component : node.object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->Enabled() || !rect) {
                continue;
            }
            const Rect bounds = UiTraversal::ScreenBounds(canvas, node.world, rect->GetRect());
            const Rect& area = node.clip ? *node.clip : screen;
            if (!area.Overlaps(bounds) && bounds.width > 0 && bounds.height > 0) {
                continue;
            }
            if (node.clip != appliedClip) {
                painter.SetClip(node.clip);
                appliedClip = node.clip;
            }
            graphic->Draw(DrawContext{painter, canvas, node.world, node.groups.alpha});
        }
        return true;
    });
}

} // namespace kestal::fw
