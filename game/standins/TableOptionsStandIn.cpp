/*
 * Keeps the speed controller handed to InitPreferences so that later toggles can lock or release
 * the pause, and in a game pushes stored settings to the registered table.
 */
#include "game/standins/TableOptionsStandIn.h"

#include "content/services/Registry.h"
#include "framework/StoredSettings.h"
#include "game/SpeedController.h"
#include "seams/ITabletopManager.h"

namespace kestal {

void TableOptionsStandIn::ToggleVisibility() {
    _visible = !_visible;
    // Before InitPreferences supplies a controller, the flag still flips but nothing is locked.
    if (_speedController)
        _speedController->LockToPause(_visible);
}

void TableOptionsStandIn::InitPreferences(SpeedController* speedController, bool isInGame) {
    _speedController = speedController;
    if (!isInGame)
        return;
    std::shared_ptr<ITabletopManager> table = Registry().TryRetrieve<ITabletopManager>();
    if (!table)
        return;
    // The interval is passed in minutes, 5 when none is stored.
    table->SetAutosaveInterval(fw::StoredSettings::GetFloat(AutosaveIntervalSetting, DefaultAutosaveMinutes));
    table->SetGridSnapSize(fw::StoredSettings::GetFloat(GridSnapSizeSetting, DefaultGridSnapSize));
}

} // namespace kestal
