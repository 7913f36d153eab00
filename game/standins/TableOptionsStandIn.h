#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "game/IOptionsPanel.h"

namespace kestal {

class ITabletopManager;

// Stands in for the settings panel until it comes to the table: it applies
// the stored game settings the table reads (autosave interval, snap grid)
// and keeps a shown flag that locks the game in pause, as the panel does.
// It draws nothing.
class TableOptionsStandIn : public fw::Component, public IOptionsPanel {
public:
    static constexpr const char* AutosaveIntervalSetting = "AutosaveInterval";
    static constexpr float DefaultAutosaveMinutes = 5;
    static constexpr const char* GridSnapSizeSetting = "GridSnapSize";
    static constexpr float DefaultGridSnapSize = 1;

    void ToggleVisibility() override;
    bool GetVisibility() const override { return _visible; }
    void InitPreferences(SpeedController* speedController, bool isInGame) override;
    void UpdateCanvasScaleSize() override {}

private:
    fw::Ref<SpeedController> _speedController;
    bool _visible = false;
};

} // namespace kestal
