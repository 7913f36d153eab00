/*
 * Looks up the neighbour set for the direction and asks the base class only when that reference is
 * empty.
 */
#include "viewkit/widgets/CustomSelectable.h"

namespace kestal {

fw::Selectable* CustomSelectable::FindSelectableOn(fw::MoveDirection direction) const {
    // Whatever is not Up, Down or Left takes rightSelectable, including a direction added later.
    const fw::Ref<fw::Selectable>& neighbour = direction == fw::MoveDirection::Up     ? upSelectable
                                               : direction == fw::MoveDirection::Down ? downSelectable
                                               : direction == fw::MoveDirection::Left ? leftSelectable
                                                                                      : rightSelectable;
    if (fw::Selectable* set = neighbour.Get()) {
        return set;
    }
    return fw::Selectable::FindSelectableOn(direction);
}

} // namespace kestal
