#pragma once

#include "content/services/ServiceName.h"

namespace kestal {

namespace fw {
class UiRect;
} // namespace fw

// The layer above the table that carries the token being dragged.
class IDraggableHolder {
public:
    virtual ~IDraggableHolder() = default;
    // Null once the layer is gone.
    virtual fw::UiRect* RectTransform() const = 0;
};

KESTAL_SERVICE_NAME(IDraggableHolder)

} // namespace kestal
