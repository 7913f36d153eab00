#pragma once

#include "seams/ISfxPlayer.h"

#include <string>
#include <vector>

namespace kestal::test {

// Remembers every sound effect asked for, in order. Install it with
// SoundEffects::SetPlayer to hear what the rules play.
class RecordingSfxPlayer : public ISfxPlayer {
public:
    void Play(std::string_view name) override { played.emplace_back(name); }

    std::vector<std::string> played;
};

} // namespace kestal::test
