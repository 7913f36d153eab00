/*
 * Puts the pan, the edge scrolling and the zoom on a table and hands the same camera to the pan
 * and the zoom. The edge scroller and the zoom both hold the pan, so the pan is built first. The
 * returned object only keeps references to the three components.
 */
#include "tabletop/camera/TableCamera.h"

#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/UiRect.h"
#include "tabletop/camera/CameraScrollRectTwo.h"
#include "tabletop/camera/CameraZoomTest.h"
#include "tabletop/camera/ScrollRectMouseMover.h"
#include "tabletop/containers/TabletopTemplate.h"

namespace kestal {

TableCamera TableCamera::Attach(fw::GameObject& table, std::shared_ptr<fw::Camera> camera) {
    // Without a TableLevel or its Background, the table itself becomes the drag target.
    fw::GameObject* level = table.FindChild("TableLevel");
    fw::GameObject* cloth = level ? level->FindChild("Background") : nullptr;
    fw::GameObject& dragTarget = cloth ? *cloth : table;

    auto* pan = dragTarget.AddComponent<CameraScrollRectTwo>();
    pan->scrollCamera = camera;
    pan->dragRect = table.Get<fw::UiRect>();
    // One table unit of finger travel moves the camera one unit.
    pan->scrollOffset = TabletopTemplate::TableSize;
    pan->keepViewInside = true;

    auto* edge = dragTarget.AddComponent<ScrollRectMouseMover>();
    edge->scrollRect = pan;

    auto* zoom = table.AddComponent<CameraZoomTest>();
    zoom->zoomCam = camera;
    zoom->scrollRect = pan;
    zoom->zoomScaleIn = PhoneScaleIn;
    zoom->zoomScaleOut = PhoneScaleOut;
    // The default view as a share of the zoom range: (60 - 36) / (80 - 36) = 24 / 44, about 0.55.
    const float defaultZoom = (DefaultFieldOfView - PhoneScaleIn) / (PhoneScaleOut - PhoneScaleIn);
    zoom->currentZoom = zoom->targetZoom = defaultZoom;
    return {fw::Ref<CameraZoomTest>(zoom), fw::Ref<CameraScrollRectTwo>(pan),
            fw::Ref<ScrollRectMouseMover>(edge)};
}

} // namespace kestal
