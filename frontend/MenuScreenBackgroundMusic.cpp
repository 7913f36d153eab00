#include "frontend/MenuScreenBackgroundMusic.h"

namespace kestal {

void MenuScreenBackgroundMusic::PlayNextClip() {
    PlayClip(currentTrackNumber, backgroundMusic);
}

} // namespace kestal
