/*
 * Matches the chosen language against the current culture and passes the answer down the tree; the
 * owner itself is not switched.
 */
#include "viewkit/localised/BabelfishFilter.h"

#include "content/language/CultureMatch.h"
#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"

namespace kestal {

void BabelfishFilter::SetActiveAllChildren(fw::GameObject& parent, bool value) {
    for (const auto& child : parent.Children()) {
        // Overwrites whatever active state the child had.
        child->SetActive(value);
        SetActiveAllChildren(*child, value);
    }
}

void BabelfishFilter::OnLanguageChanged() {
    SetActiveAllChildren(Owner(), CultureMatch::IsLanguageOf(language, LanguageTable::TargetCulture()));
}

} // namespace kestal
