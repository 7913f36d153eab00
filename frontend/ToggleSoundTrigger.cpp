/*
 * Finds the toggle on start and plays its on or off sound at each value change.
 */
#include "frontend/ToggleSoundTrigger.h"

#include "frontend/SoundManager.h"

namespace kestal {

void ToggleSoundTrigger::OnStart() {
    button = Get<fw::Toggle>();
    if (button)
        listener = button->onValueChanged.Connect(
            [this](bool on) { SoundManager::PlaySfx(on ? soundFXNameOn : soundFXNameOff); });
}

} // namespace kestal
