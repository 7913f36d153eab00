#pragma once

#include "framework/Ref.h"
#include "framework/ui/UiRect.h"
#include "tabletop/tokens/IDraggableHolder.h"

namespace kestal {

// The drag layer as the game scene registers it: the rectangle it was made
// with.
class DraggableHolder : public IDraggableHolder {
public:
    explicit DraggableHolder(fw::UiRect& rectTransform) : _rectTransform(&rectTransform) {}

    fw::UiRect* RectTransform() const override { return _rectTransform.Get(); }

private:
    fw::Ref<fw::UiRect> _rectTransform;
};

} // namespace kestal
