/*
 * Measures and places the toasts of a pile. Both methods go through the same filtered list of
 * children, in child order, so the size asked for and the layout agree on which toasts count.
 */
#include "situations/notifier/ToastPile.h"

#include "framework/GameObject.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <vector>

namespace kestal {

namespace {

// Children that take no part in layout are left out, so they neither widen the pile nor leave a
// gap in it.
std::vector<fw::GameObject*> Toasts(fw::GameObject& pile) {
    std::vector<fw::GameObject*> toasts;
    for (std::size_t i = 0; i < pile.ChildCount(); ++i) {
        if (fw::LayoutElement::TakesPart(*pile.Child(i))) {
            toasts.push_back(pile.Child(i));
        }
    }
    return toasts;
}

} // namespace

fw::Vec2 ToastPile::PreferredSize() {
    fw::Vec2 size;
    const std::vector<fw::GameObject*> toasts = Toasts(Owner());
    for (fw::GameObject* toast : toasts) {
        const fw::Vec2 preferred = fw::LayoutElement::Of(*toast).preferred;
        size = {std::max(size.x, preferred.x), std::max(size.y, preferred.y)};
    }
    // An empty pile must skip this, as size() - 1 would wrap round to a huge number. Three toasts
    // 600 wide with a step of 36 need 600 + 72 = 672.
    if (!toasts.empty()) {
        size.x += spacing * static_cast<float>(toasts.size() - 1);
    }
    return size + fw::Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

void ToastPile::Arrange() {
    const fw::UiRect* own = Get<fw::UiRect>();
    if (own == nullptr) {
        return;
    }
    const std::vector<fw::GameObject*> toasts = Toasts(Owner());
    const float right = own->Size().x - padding.right;
    for (std::size_t i = 0; i < toasts.size(); ++i) {
        fw::UiRect* rect = toasts[i]->Get<fw::UiRect>();
        if (rect == nullptr) {
            continue;
        }
        const fw::Vec2 size = fw::LayoutElement::Of(*toasts[i]).preferred;
        // Counts the newer toasts in front of this one. With three toasts 600 wide, a step of 36
        // and a right edge at 600, the left edges are -72, -36 and 0, so older ones reach out past
        // the group's left side.
        const auto behind = static_cast<float>(toasts.size() - 1 - i);
        PlaceChild(*rect, {right - size.x - behind * spacing, padding.top}, size);
    }
}

} // namespace kestal
