#pragma once

#include "framework/Ref.h"
#include "framework/ui/Selectable.h"

namespace kestal {

// A selectable whose neighbours for moving the selection are set by hand;
// a direction left unset falls back to the toolkit's own choice.
class CustomSelectable : public fw::Selectable {
public:
    fw::Ref<fw::Selectable> upSelectable;
    fw::Ref<fw::Selectable> downSelectable;
    fw::Ref<fw::Selectable> leftSelectable;
    fw::Ref<fw::Selectable> rightSelectable;

    fw::Selectable* FindSelectableOn(fw::MoveDirection direction) const override;
};

} // namespace kestal
