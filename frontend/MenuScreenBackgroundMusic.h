#pragma once

#include "frontend/BackgroundMusic.h"

namespace kestal {

// The menu's music: one background track, repeated whenever it ends.
class MenuScreenBackgroundMusic : public BackgroundMusic {
public:
    void PlayNextClip() override;
};

} // namespace kestal
