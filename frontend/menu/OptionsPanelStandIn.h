#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

namespace kestal::fw {
class GameObject;
} // namespace kestal::fw

namespace kestal {

// Stands in for the settings panel in the menu until the panel itself is
// built, with the calls the menu makes of it: it takes the stored settings
// in (there are none to apply yet), opens the saves folder, and offers the
// help guide only in the cultures that have one. The table's speed
// controller, which the panel in game also takes, has no part in the menu.
class OptionsPanelStandIn : public fw::Component {
public:
    fw::Ref<fw::GameObject> HelpButton;
    bool isInGame = true;
    bool initialised = false;

    void InitPreferences(bool inGame);
    // The slot-0 save in the system's file browser, or its folder while
    // there is none yet.
    void BrowseFiles();
    // The help guide is written in English, Simplified Chinese and Russian.
    static bool IsHelpGuideAvailable();
    void RefreshOptionsText();

    void OnEnable() override;
    void OnDisable() override;

private:
    fw::Connection _languageChanged;
};

} // namespace kestal
