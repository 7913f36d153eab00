#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"

#include <optional>

namespace kestal {

namespace fw {
class ScrollRect;
class UiRect;
} // namespace fw

class AutoScrollParent;

// On a selectable element inside a scroll view: selecting it scrolls the
// view by a row, or straight to it, until it is wholly in view. A card in a
// slot scrolls its slot into view instead (the slot's own extension, marked
// as a slot, takes over). Each selection decides once and starts at most one
// scroll, so a selection never holds up the frame.
class AutoScrollExtension : public fw::Component {
public:
    static constexpr float duration = 0.15f;

    fw::Ref<fw::ScrollRect> scrollRect;
    fw::Ref<fw::UiRect> scrollRectTransform;
    fw::Ref<fw::UiRect> rectTransform;
    fw::Ref<AutoScrollParent> parent;
    // This extension is a slot's: cards inside it hand their scrolling to it.
    bool slot = false;
    bool pendingAnimation = false;

    // Bound to the element's selection.
    void OnSelect();

private:
    // Finds the scroll view through the parent on first use.
    void Prepare();
    // The extension that scrolls for this element: this one, or the slot's
    // it sits in.
    AutoScrollExtension& Scroller();
    void Manage();
    // The content's vertical position that brings the element into view, or
    // nothing when it is in view (or cannot be brought there).
    std::optional<float> TargetContentY() const;
    static fw::Task ScrollContent(fw::Ref<AutoScrollExtension> extension, fw::Ref<fw::UiRect> content,
                                  float targetY);
};

} // namespace kestal
