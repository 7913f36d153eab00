#pragma once

#include "framework/Signal.h"
#include "framework/ui/Selectable.h"

namespace kestal::fw {

// Fires onClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;
    void OnPointerClick(PointerEventData& event) override;
};

} // namespace kestal::fw
