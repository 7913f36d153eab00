/*
 * Stores a changed volume and switches the manager on or off to match.
 */
#include "frontend/AudioManager.h"

#include "framework/MathUtilities.h"

namespace kestal {

void AudioManager::SetVolume(float newVolume) {
    if (fw::Approximately(newVolume, volume))
        return;
    volume = newVolume;
    SetEnabled(newVolume > 0);
}

} // namespace kestal
