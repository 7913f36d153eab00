#pragma once

#include "seams/ISfxPlayer.h"

#include <memory>
#include <string_view>

namespace kestal {

// Where the rules send their named sound effects. The game installs the sound
// manager's player; with none installed (headless, most tests) it is silent.
class SoundEffects {
public:
    static void Play(std::string_view name);
    static void SetPlayer(std::shared_ptr<ISfxPlayer> player);
    static void ResetForTests();
};

} // namespace kestal
