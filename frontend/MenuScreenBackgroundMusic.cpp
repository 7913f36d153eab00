/*
 * Replaces the random pick with currentTrackNumber, so one track repeats.
 */
#include "frontend/MenuScreenBackgroundMusic.h"

namespace kestal {

void MenuScreenBackgroundMusic::PlayNextClip() {
    PlayClip(currentTrackNumber, _backgroundMusic);
}

} // namespace kestal
