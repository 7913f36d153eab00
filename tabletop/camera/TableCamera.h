#pragma once

#include "framework/Ref.h"

#include <memory>

namespace kestal {

namespace fw {
class Camera;
class GameObject;
} // namespace fw

class CameraScrollRectTwo;
class CameraZoomTest;
class ScrollRectMouseMover;

// The table camera's controls as the game scene sets them up: the pan and
// the edge scrolling on the table cloth (a drag on bare cloth pans, a held
// card near an edge scrolls), and the zoom on the table object, with the
// ranges and speeds that suit the table's size. On a phone the zoom spans
// about two and a half times, and the default view is the one the table's
// layout is drawn for.
class TableCamera {
public:
    // Field of view range on screens wider than 7:5.
    static constexpr float PhoneScaleIn = 36.0f;
    static constexpr float PhoneScaleOut = 80.0f;
    // The default view: the camera's plain 60 degrees.
    static constexpr float DefaultFieldOfView = 60.0f;

    fw::Ref<CameraZoomTest> zoom;
    fw::Ref<CameraScrollRectTwo> pan;
    fw::Ref<ScrollRectMouseMover> edgeScroll;

    // Adds the controls to a table built from the table template, for this
    // camera (the main camera when none is given).
    static TableCamera Attach(fw::GameObject& table, std::shared_ptr<fw::Camera> camera = nullptr);
};

} // namespace kestal
