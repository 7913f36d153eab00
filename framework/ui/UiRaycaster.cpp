#include "framework/ui/UiRaycaster.h"

#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

namespace {

std::optional<Vec3> HitPlane(const Canvas::Ray& ray, const Mat4& world) {
    const Vec3 origin = world.TransformPoint({});
    const Vec3 normal = world.TransformDirection({0, 0, 1});
    const float facing = normal.x * ray.direction.x + normal.y * ray.direction.y + normal.z * ray.direction.z;
    if (std::abs(facing) < 1e-9f) {
        return std::nullopt;
    }
    const Vec3 toPlane = origin - ray.origin;
    const float distance = (toPlane.x * normal.x + toPlane.y * normal.y + toPlane.z * normal.z) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return ray.origin + ray.direction * distance;
}

} // namespace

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
                if (!world && !(world = HitPlane(ray, node.world))) {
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
