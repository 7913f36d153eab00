/*
 * Works out the sizes a layout group uses for one child, and whether the child is laid out at all.
 * Of first finds a natural size from the object's contents, then lets an enabled LayoutElement
 * override it.
 */
#include "framework/ui/LayoutElement.h"

#include "framework/GameObject.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

#include <algorithm>

namespace kestal::fw {

namespace {
// Zero counts as a setting: 0 gives 0, while -1 gives the fallback.
float Pick(float set, float fallback) {
    return set >= 0.0f ? set : fallback;
}
} // namespace

LayoutElement::Sizes LayoutElement::Of(GameObject& object) {
    Sizes sizes;
    const UiRect* rect = object.Get<UiRect>();
    Vec2 natural = rect ? rect->Size() : Vec2{};
    // An enabled group comes before text, and its PreferredSize may measure its own children in
    // turn, so nested groups are sized from the inside out.
    if (LayoutGroup* group = object.Get<LayoutGroup>(); group && group->Enabled()) {
        natural = group->PreferredSize();
    } else if (Text* text = object.Get<Text>(); text && text->Enabled()) {
        natural = {text->PreferredWidth(), text->PreferredHeight()};
    }
    sizes.preferred = natural;
    if (const LayoutElement* element = object.Get<LayoutElement>(); element && element->Enabled()) {
        sizes.min = {std::max(0.0f, element->minWidth), std::max(0.0f, element->minHeight)};
        sizes.preferred = {Pick(element->preferredWidth, natural.x),
                           Pick(element->preferredHeight, natural.y)};
        sizes.flexible = {std::max(0.0f, element->flexibleWidth), std::max(0.0f, element->flexibleHeight)};
    }
    // The minimum wins: a minimum of 100 raises a preferred width of 60 to 100.
    sizes.preferred = {std::max(sizes.preferred.x, sizes.min.x), std::max(sizes.preferred.y, sizes.min.y)};
    return sizes;
}

bool LayoutElement::TakesPart(const GameObject& object) {
    if (!object.IsActiveSelf() || object.IsPendingDestroy() || !object.Get<UiRect>()) {
        return false;
    }
    const LayoutElement* element = object.Get<LayoutElement>();
    return !(element && element->Enabled() && element->ignoreLayout);
}

} // namespace kestal::fw
