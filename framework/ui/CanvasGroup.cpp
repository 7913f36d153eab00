/*
 * Works out how faded, interactable and pointer-blocking an object is by folding the groups on its
 * ancestors from the root down, and marks composed pictures above a group stale when its alpha
 * changes.
 */
#include "framework/ui/CanvasGroup.h"

#include "framework/GameObject.h"
#include "framework/ui/ComposedGroup.h"

#include <algorithm>
#include <vector>

namespace kestal::fw {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha != _alpha) {
        _alpha = alpha;
        // A composed picture of this very object is drawn at the group's
        // alpha and stays as it is; one composed above it changes.
        ComposedGroup::InvalidateFrom(Owner().Parent());
    }
}

CanvasGroup::Effect CanvasGroup::Combine(Effect above, const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || !group->Enabled()) {
            continue;
        }
        if (group->ignoreParentGroups) {
            // Only the inherited part is dropped; this group's own values still apply below, so
            // 0.5 above and 0.8 here gives 0.8, not 0.4.
            above = Effect{};
        }
        above.alpha *= group->_alpha;
        above.interactable = above.interactable && group->interactable;
        above.blocksRaycasts = above.blocksRaycasts && group->blocksRaycasts;
    }
    return above;
}

CanvasGroup::Effect CanvasGroup::On(const GameObject& object) {
    // Parents are reached from below, yet a group that ignores its parents must reset what came
    // before it, so the chain is gathered first and folded from the root.
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        chain.push_back(at);
    }
    Effect effect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        effect = Combine(effect, **it);
    }
    return effect;
}

} // namespace kestal::fw
