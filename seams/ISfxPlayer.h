#pragma once

#include <string_view>

namespace kestal {

// Named sound effects, as the rules ask for them. The game plays them through
// the sound manager; headless runs and tests use a silent or recording player.
class ISfxPlayer {
public:
    virtual ~ISfxPlayer() = default;
    virtual void Play(std::string_view name) = 0;
};

} // namespace kestal
