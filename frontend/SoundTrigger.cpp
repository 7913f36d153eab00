/*
 * Plays the hover sound on pointer entry, provided the widget has been found and is interactable
 * at that moment.
 */
#include "frontend/SoundTrigger.h"

#include "framework/ui/Selectable.h"
#include "frontend/SoundManager.h"

namespace kestal {

void SoundTrigger::OnPointerEnter(fw::PointerEventData& event) {
    (void)event;
    const fw::Selectable* widget = Widget();
    if (widget != nullptr && widget->IsInteractable())
        SoundManager::PlaySfx(hoverFXName);
}

} // namespace kestal
