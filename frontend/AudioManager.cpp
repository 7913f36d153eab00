#include "frontend/AudioManager.h"

#include "framework/MathUtilities.h"

namespace kestal {

void AudioManager::SetVolume(float v) {
    if (fw::Approximately(v, volume))
        return;
    volume = v;
    SetEnabled(v > 0);
}

} // namespace kestal
