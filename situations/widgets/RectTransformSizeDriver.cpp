/*
 * Copies this rectangle's size delta, plus a base, to a target along the chosen axis. The setters,
 * enabling and resizing all end in Drive, so the target is brought up to date after any of them.
 */
#include "situations/widgets/RectTransformSizeDriver.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

namespace kestal {

void RectTransformSizeDriver::SetAxis(Axis axis) {
    m_axis = axis;
    Drive();
}

void RectTransformSizeDriver::SetSizeTarget(fw::UiRect* target) {
    m_sizeTarget = target;
    Drive();
}

void RectTransformSizeDriver::SetSizeBase(float base) {
    m_sizeBase = base;
    Drive();
}

void RectTransformSizeDriver::Drive() {
    fw::UiRect* target = m_sizeTarget.Get();
    const fw::UiRect* own = Get<fw::UiRect>();
    // Values set while the component is disabled are kept, and OnEnable applies them.
    if (target == nullptr || own == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Starting from the target's own size keeps its other axis: 200 here with a base of 370 gives
    // 570.
    fw::Vec2 size = target->SizeDelta();
    if (m_axis == Axis::Horizontal) {
        size.x = own->SizeDelta().x + m_sizeBase;
    } else {
        size.y = own->SizeDelta().y + m_sizeBase;
    }
    target->SetSizeDelta(size);
}

} // namespace kestal
