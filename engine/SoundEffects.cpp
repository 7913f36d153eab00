/*
 * Forwards each named sound to one player shared by the whole process, and drops the sound when
 * none is installed.
 */
#include "engine/SoundEffects.h"

namespace kestal {
namespace {

// Built on the first call, so static initialisation order does not matter.
std::shared_ptr<ISfxPlayer>& Player() {
    static std::shared_ptr<ISfxPlayer> player;
    return player;
}

} // namespace

void SoundEffects::Play(std::string_view name) {
    if (auto& player = Player())
        player->Play(name);
}

void SoundEffects::SetPlayer(std::shared_ptr<ISfxPlayer> player) {
    Player() = std::move(player);
}

void SoundEffects::ResetForTests() {
    Player().reset();
}

} // namespace kestal
