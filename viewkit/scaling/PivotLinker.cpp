/*
 * Copies the target's pivot on every update, and skips a frame in which the target or the
 * element's own rectangle is not there.
 */
#include "viewkit/scaling/PivotLinker.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"

namespace kestal {

void PivotLinker::OnStart() {
    if (!targetTransform) {
        Owner().RemoveComponent(*this);
    }
}

void PivotLinker::OnUpdate() {
    const fw::UiRect* target = targetTransform.Get();
    fw::UiRect* rect = Get<fw::UiRect>();
    if (target && rect) {
        rect->SetPivot(target->Pivot());
    }
}

} // namespace kestal
