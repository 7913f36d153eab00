/*
 * Hooks the done event of the object's clip player to the removal of that object; without a
 * player, nothing is hooked up.
 */
#include "tabletop/effects/OneShotEffect.h"

#include "framework/GameObject.h"
#include "framework/anim/ClipPlayer.h"

namespace kestal {

void OneShotEffect::OnCreate() {
    if (fw::ClipPlayer* player = Get<fw::ClipPlayer>()) {
        player->SetEventHandler(DoneEvent, [this] { Owner().Destroy(); });
    }
}

} // namespace kestal
