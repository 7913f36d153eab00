#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "game/IOptionsPanel.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class TabletopManager;

namespace test {

// The settings panel as the headless game-scene tests see it (the real one
// lives in a layer above the game's): joined to the scene, it applies the
// stored settings the table reads (autosave interval, snap grid), and its
// shown flag locks the game in pause as the panel does. It draws nothing.
class TableOptionsStandIn : public fw::Component, public IOptionsPanel {
public:
    static constexpr const char* AutosaveIntervalSetting = "AutosaveInterval";
    static constexpr float DefaultAutosaveMinutes = 5;
    static constexpr const char* GridSnapSizeSetting = "GridSnapSize";
    static constexpr float DefaultGridSnapSize = 1;

    // A scene addition.
    static void Join(TabletopManager& manager, fw::GameObject& menuCanvas);

    void ToggleVisibility() override;
    bool GetVisibility() const override { return _visible; }
    void UpdateCanvasScaleSize() override {}

private:
    fw::Ref<TabletopManager> _manager;
    bool _visible = false;
};

} // namespace test
} // namespace kestal
