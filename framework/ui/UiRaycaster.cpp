/*
 * Finds the graphics under a screen point. RaycastAll goes through the root canvases from the last
 * drawn to the first and gives each one that takes pointer input a CanvasRaycast of its own. That
 * walks the node list kept by UiHitBounds, passing group effects and mask clips down, and gathers
 * hits in drawing order, which RaycastAll then reverses so that the topmost comes first.
 */
#include "framework/ui/UiRaycaster.h"

#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiHitBounds.h"
#include "framework/ui/UiTraversal.h"

#include <optional>

namespace kestal::fw {

namespace {

// One canvas's hits in drawing order, looking only below the objects whose
// boxes the ray passes through.
class CanvasRaycast {
public:
    CanvasRaycast(Canvas& canvas, Vec2 screen)
        : _canvas(canvas), _screen(screen), _ray(canvas.ScreenRay(screen)), _nodes(UiHitBounds::Of(canvas)) {}

    std::vector<UiHit> HitsInDrawOrder() {
        if (!_nodes.empty() && _nodes.front().box.Meets(_ray)) {
            Visit(0, UiTraversal::GroupsAboveRoot(_canvas), std::nullopt);
        }
        return std::move(_hits);
    }

private:
    void Visit(std::size_t index, const CanvasGroup::Effect& above, const std::optional<Rect>& clipAbove) {
        const UiHitBounds::Node& node = _nodes[index];
        const CanvasGroup::Effect groups = CanvasGroup::Combine(above, *node.object);
        // The clip tested is the one from above, so a mask does not clip its own object. Failing
        // here skips this object's graphics but not its children, whose group effect is combined
        // afresh.
        if (groups.blocksRaycasts && (!clipAbove || clipAbove->Contains(_screen))) {
            HitGraphics(*node.object, node.world);
        }
        const std::optional<Rect> clip =
            UiTraversal::ClipBelow(&_canvas, *node.object, node.world, clipAbove);
        // Hops from sibling to sibling: if node 0 ends at 6 and its children are 1 (end 4) and 4
        // (end 6), this visits 1 and 4 and stops at 6.
        for (std::size_t child = index + 1; child < node.end; child = _nodes[child].end) {
            if (_nodes[child].box.Meets(_ray)) {
                Visit(child, groups, clip);
            }
        }
    }

    void HitGraphics(GameObject& object, const Mat4& world) {
        std::optional<Vec3> onPlane;
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->Enabled() || !graphic->raycastTarget) {
                continue;
            }
            // Every graphic on the object shares its plane, so the ray is met with it once, and a
            // miss rules them all out.
            if (!onPlane && !(onPlane = _ray.HitPlane(world))) {
                return;
            }
            if (graphic->HitTest(world.InverseAffine().TransformPoint(*onPlane).XY())) {
                _hits.push_back(UiHit{graphic, &object, &_canvas, *onPlane});
            }
        }
    }

    Canvas& _canvas;
    Vec2 _screen;
    Canvas::Ray _ray;
    const std::vector<UiHitBounds::Node>& _nodes;
    std::vector<UiHit> _hits;
};

} // namespace

std::vector<UiHit> UiRaycaster::RaycastAll(Vec2 screen) {
    std::vector<UiHit> hits;
    const std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->pointerInput) {
            continue;
        }
        const std::vector<UiHit> inDrawOrder = CanvasRaycast(**canvas, screen).HitsInDrawOrder();
        hits.insert(hits.end(), inDrawOrder.rbegin(), inDrawOrder.rend());
    }
    return hits;
}

} // namespace kestal::fw
