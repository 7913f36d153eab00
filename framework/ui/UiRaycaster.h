#pragma once

#include "framework/Ref.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"

#include <vector>

namespace kestal::fw {

class Canvas;
class GameObject;
class Graphic;

struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    // Where the ray met the graphic's plane.
    Vec3 world;
};

// What lies under a screen point, topmost first: graphics that are raycast
// targets, on canvases with pointer input on, outside groups that let the
// pointer through, and inside the masks above them.
struct UiRaycaster {
    static std::vector<UiHit> RaycastAll(Vec2 screen);
};

} // namespace kestal::fw
