/*
 * Caches the content's rectangle, looks up a scroll view if none was set, and records the starting
 * position that AutoScrollExtension's direct jumps are reckoned from.
 */
#include "viewkit/widgets/AutoScrollParent.h"

#include "framework/GameObject.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/UiRect.h"

namespace kestal {

void AutoScrollParent::OnStart() {
    rectTransform = fw::Ref<fw::UiRect>(Get<fw::UiRect>());
    if (!scrollRect) {
        scrollRect = fw::Ref<fw::ScrollRect>(GetInParent<fw::ScrollRect>());
    }
    if (const fw::UiRect* content = rectTransform.Get()) {
        initialPosY = content->AnchoredPosition().y;
    }
}

} // namespace kestal
