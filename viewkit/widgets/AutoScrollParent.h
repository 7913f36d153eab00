#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

namespace kestal {

namespace fw {
class ScrollRect;
class UiRect;
} // namespace fw

// On the content of a scroll view whose elements scroll themselves into
// view when selected (AutoScrollExtension): the view, the content, where
// the content started and the height of one row.
class AutoScrollParent : public fw::Component {
public:
    // The scroll view above the content when unset.
    fw::Ref<fw::ScrollRect> scrollRect;
    fw::Ref<fw::UiRect> rectTransform;
    float initialPosY = 0.0f;
    float cellSizeY = 100.0f;

    void OnStart() override;
};

} // namespace kestal
