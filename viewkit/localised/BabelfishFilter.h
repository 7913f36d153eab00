#pragma once

#include "content/language/LanguageManager.h"
#include "viewkit/localised/LocalisedWidget.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

// Shows the branch below it only in one language's cultures ("zh" in
// "zh-hans"), every descendant switched on or off together.
class BabelfishFilter : public LocalisedWidget {
public:
    LanguageManager::eLanguage language = LanguageManager::eLanguage::en;

    static void SetActiveAllChildren(fw::GameObject& parent, bool value);

    void OnLanguageChanged() override;
};

} // namespace kestal
