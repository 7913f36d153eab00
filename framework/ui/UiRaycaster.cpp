#include "framework/ui/UiRaycaster.h"

#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

std::vector<UiHit> UiRaycaster::RaycastAll(Vec2 screen) {
    std::vector<UiHit> hits;
    const std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->pointerInput) {
            continue;
        }
        const Canvas::Ray ray = (*canvas)->ScreenRay(screen);
        std::vector<UiHit> inDrawOrder;
        UiTraversal::Walk(**canvas, [&](const UiNode& node) {
            if (!node.groups.blocksRaycasts || (node.clip && !node.clip->Contains(screen))) {
                return true;
            }
            std::optional<Vec3> world;
            for (const auto& component : node.object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->Enabled() || !graphic->raycastTarget) {
                    continue;
                }
                if (!world && !(world = ray.HitPlane(node.world))) {
                    break;
                }
                if (graphic->HitTest(node.world.InverseAffine().TransformPoint(*world).XY())) {
                    inDrawOrder.push_back(UiHit{graphic, &node.object, *canvas, *world});
                }
            }
            return true;
        });
        hits.insert(hits.end(), inDrawOrder.rbegin(), inDrawOrder.rend());
    }
    return hits;
}

} // namespace kestal::fw
