/*
 * Turns the selection of an element into at most one eased scroll of the content above it.
 * OnSelect leads to Manage, which works on the extension that Scroller returns, not necessarily
 * this one. Prepare has to run on that extension first, because TargetContentY reads the
 * references it caches. ScrollContent then moves the content over several frames, and
 * pendingAnimation keeps further selections from starting another scroll meanwhile.
 */
#include "viewkit/widgets/AutoScrollExtension.h"

#include "engine/CoroutinesManager.h"
#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/UiRect.h"
#include "viewkit/scaling/RendererExtensions.h"
#include "viewkit/widgets/AutoScrollParent.h"

#include <cmath>

namespace kestal {

namespace {

// Indices into the result of CornersVisibleFrom, clockwise from the bottom left.
constexpr std::size_t BottomLeft = 0;
constexpr std::size_t TopLeft = 1;
constexpr std::size_t TopRight = 2;
constexpr std::size_t BottomRight = 3;

bool NearZero(float value) {
    return std::abs(value) < 1e-6f;
}

} // namespace

void AutoScrollExtension::OnSelect() {
    Manage();
}

void AutoScrollExtension::Prepare() {
    if (!rectTransform) {
        rectTransform = fw::Ref<fw::UiRect>(Get<fw::UiRect>());
    }
    // A parent set beforehand ends the lookup here, so scrollRect has to be set along with it.
    // While none is found, the next selection looks again.
    if (parent) {
        return;
    }
    if (const fw::GameObject* above = Owner().Parent()) {
        parent = fw::Ref<AutoScrollParent>(above->Get<AutoScrollParent>());
    }
    if (const AutoScrollParent* found = parent.Get()) {
        scrollRect = found->scrollRect;
        if (const fw::ScrollRect* view = scrollRect.Get()) {
            scrollRectTransform = fw::Ref<fw::UiRect>(view->Get<fw::UiRect>());
        }
    }
}

// A slot may sit in a slot (a card's own slots), so the hand-over walks up
// as far as there are slots.
AutoScrollExtension& AutoScrollExtension::Scroller() {
    AutoScrollExtension* scroller = this;
    while (const fw::GameObject* above = scroller->Owner().Parent()) {
        AutoScrollExtension* slotExtension = above->Get<AutoScrollExtension>();
        // Only direct parents count: the first one that is not marked as a slot ends the walk.
        if (!slotExtension || !slotExtension->slot) {
            break;
        }
        scroller = slotExtension;
    }
    return *scroller;
}

void AutoScrollExtension::Manage() {
    AutoScrollExtension& scroller = Scroller();
    scroller.Prepare();
    if (!scroller.scrollRect || scroller.pendingAnimation) {
        return;
    }
    const std::optional<float> target = scroller.TargetContentY();
    const AutoScrollParent* content = scroller.parent.Get();
    if (target && content && content->rectTransform) {
        CoroutinesManager::StartPersistentTask(
            ScrollContent(fw::Ref<AutoScrollExtension>(&scroller), content->rectTransform, *target));
    }
}

std::optional<float> AutoScrollExtension::TargetContentY() const {
    const fw::UiRect* element = rectTransform.Get();
    const AutoScrollParent* above = parent.Get();
    const fw::UiRect* content = above ? above->rectTransform.Get() : nullptr;
    if (!element || !content) {
        return std::nullopt;
    }
    const auto corners = RendererExtensions::CornersVisibleFrom(
        *element, RendererExtensions::CameraFor(*element), scrollRectTransform.Get());
    const float y = content->AnchoredPosition().y;
    if (corners[BottomLeft]) {
        // With the bottom left in view but the bottom right not, the element is cut off sideways,
        // which no vertical move can mend.
        if (corners[TopLeft] && corners[TopRight] && corners[BottomRight]) {
            return std::nullopt;
        }
        // In view at the bottom, cut off at the top: one row down.
        return corners[BottomRight] ? std::optional<float>(y - above->cellSizeY) : std::nullopt;
    }
    if (corners[TopLeft] && corners[TopRight]) {
        // Cut off at the bottom, so the content rises one row: from 250 to 350 with rows of 100.
        return y + above->cellSizeY;
    }
    // Wholly out of view: straight to the element's row.
    const float height = content->Size().y;
    const float elementBase = element->LocalPosition().y + element->Size().y * element->Pivot().y;
    // Both values serve as divisors below.
    if (NearZero(height) || NearZero(elementBase)) {
        return std::nullopt;
    }
    // Equals -elementBase when the content started at 0: with a height of 1000 and an elementBase
    // of -300, 1000 / 3.33 gives 300.
    return (above->initialPosY + height) / (-height / elementBase);
}

fw::Task AutoScrollExtension::ScrollContent(fw::Ref<AutoScrollExtension> extension,
                                            fw::Ref<fw::UiRect> content, float targetY) {
    // Waits out a scroll already running. The condition also turns false when the extension is
    // gone, so the wait ends and the next check stops the task.
    co_await fw::While([extension] { return extension && extension->pendingAnimation; });
    if (!extension || !content) {
        co_return;
    }
    extension->pendingAnimation = true;
    const float startY = content->AnchoredPosition().y;
    // The content is tested again after each frame, as it may vanish while the task is suspended.
    // x is read afresh too, so sideways movement is kept.
    for (float elapsed = 0.0f; elapsed < duration && content; elapsed += fw::Time::RealDelta()) {
        const float x = content->AnchoredPosition().x;
        content->SetAnchoredPosition({x, startY + (targetY - startY) * (elapsed / duration)});
        co_await fw::NextFrame();
    }
    if (content) {
        // The loop's last step falls short of the full duration, so the exact target is set here.
        content->SetAnchoredPosition({content->AnchoredPosition().x, targetY});
    }
    co_await fw::NextFrame();
    if (extension) {
        if (extension->Owner().IsActiveInHierarchy()) {
            // Selected while pendingAnimation is still set: if this calls OnSelect at once, Manage
            // returns instead of starting another scroll.
            fw::EventSystem::Select(&extension->Owner());
        }
        extension->pendingAnimation = false;
    }
}

} // namespace kestal
