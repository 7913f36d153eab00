#pragma once

#include "framework/Component.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

// Takes the clicks on its element and does nothing with them, so a panel's
// backdrop keeps them from reaching what lies beneath. The element needs a
// graphic the pointer can hit.
class ClickCatcher : public fw::Component, public fw::IPointerClickHandler {
public:
    void OnPointerClick(fw::PointerEventData&) override {}
};

} // namespace kestal
