/*
 * Rebuilds the column of background lines from scratch whenever the text must be fitted. One line
 * is spawned first to be measured, and the text's rendered height divided by that measure decides
 * how many follow it.
 */
#include "situations/widgets/BackgroundAdjusterForText.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kestal {

void BackgroundAdjusterForText::Adjust() {
    fw::UiRect* container = backgroundMidContainer.Get();
    fw::Text* shown = text.Get();
    if (container == nullptr || shown == nullptr) {
        return;
    }
    // A copy: each line leaves the list as it goes.
    const std::vector<std::shared_ptr<fw::GameObject>> old = container->Owner().Children();
    for (const auto& line : old) {
        line->DestroyNow();
    }
    fw::GameObject* first = fw::Blueprints::Spawn(backgroundMidLine, &container->Owner());
    if (first == nullptr) {
        return;
    }
    // The lower bound of 1 keeps a template without height from causing a division by zero.
    const float lineHeight = std::max(first->Get<fw::UiRect>()->Size().y, 1.0f);
    const int lines =
        std::max(static_cast<int>(std::floor(shown->RenderedHeight() / lineHeight)) + 1, minimumLines + 1);
    for (int line = 1; line < lines; ++line) {
        fw::Blueprints::Spawn(backgroundMidLine, &container->Owner());
    }
    _height = lines * lineHeight;
    fw::LayoutGroup::RebuildNow(*container);
}

} // namespace kestal
