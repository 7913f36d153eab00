#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

namespace kestal {

namespace fw {
class UiRect;
}

// Keeps its element's pivot on another element's, so a label drifts with
// the panel it belongs to. Without a target it removes itself.
class PivotLinker : public fw::Component {
public:
    fw::Ref<fw::UiRect> targetTransform;

    void OnStart() override;
    void OnUpdate() override;
};

} // namespace kestal
