/*
 * Asks the registered tabletop manager to group all stacks, and does nothing when there is none.
 */
#include "situations/widgets/StackButton.h"

#include "content/services/Registry.h"
#include "seams/ITabletopManager.h"

namespace kestal {

void StackButton::StackCards() {
    if (auto tabletop = Registry().TryRetrieve<ITabletopManager>()) {
        tabletop->GroupAllStacks();
    }
}

} // namespace kestal
