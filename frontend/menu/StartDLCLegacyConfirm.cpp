/*
 * Passes the stored legacy id to the menu, and does nothing when no menu is set.
 */
#include "frontend/menu/StartDLCLegacyConfirm.h"

#include "frontend/menu/MenuScreenController.h"

namespace kestal {

void StartDLCLegacyConfirm::BeginGameWithRelevantLegacy() {
    if (MenuScreenController* menu = msc.Get())
        menu->BeginNewGameWithSpecifiedLegacyAndPurgeOldSave(LegacyId);
}

} // namespace kestal
