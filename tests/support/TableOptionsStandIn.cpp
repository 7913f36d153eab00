/*
 * Join puts the panel on the manager's own object, links the two both ways and applies the stored
 * settings once; after that, each toggle passes the new visibility on to the manager.
 */
#include "tests/support/TableOptionsStandIn.h"

#include "framework/GameObject.h"
#include "framework/StoredSettings.h"
#include "game/TabletopManager.h"

namespace kestal::test {

void TableOptionsStandIn::Join(TabletopManager& manager, fw::GameObject&) {
    auto* options = manager.Owner().AddComponent<TableOptionsStandIn>();
    options->_manager = &manager;
    manager.optionsPanel = options;
    manager.SetAutosaveInterval(
        fw::StoredSettings::GetFloat(AutosaveIntervalSetting, DefaultAutosaveMinutes));
    manager.SetGridSnapSize(fw::StoredSettings::GetFloat(GridSnapSizeSetting, DefaultGridSnapSize));
}

void TableOptionsStandIn::ToggleVisibility() {
    _visible = !_visible;
    // With the manager gone the flag still flips; only the lock is skipped.
    if (TabletopManager* manager = _manager.Get())
        manager->LockSpeedController(_visible);
}

} // namespace kestal::test
