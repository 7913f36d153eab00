/*
 * Plays soundFXName, read at the moment of the click, whenever the button is clicked.
 */
#include "frontend/ButtonSoundTrigger.h"

#include "frontend/SoundManager.h"

namespace kestal {

void ButtonSoundTrigger::OnStart() {
    button = Get<fw::Button>();
    if (button)
        listener = button->onClick.Connect([this] { SoundManager::PlaySfx(soundFXName); });
}

} // namespace kestal
