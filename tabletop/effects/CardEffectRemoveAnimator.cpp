/*
 * Connects clip events to a card's removal: one starts the fade task, the other ends the effect
 * through OnAnimDone.
 */
#include "tabletop/effects/CardEffectRemoveAnimator.h"

#include "framework/GameObject.h"
#include "framework/anim/ClipPlayer.h"
#include "tabletop/effects/PhaseClock.h"

namespace kestal {

void CardEffectRemoveAnimator::OnCreate() {
    // Without a clip player on the object no events are answered, and the effect then ends only
    // when something else calls OnAnimDone or switches it off.
    if (fw::ClipPlayer* player = Get<fw::ClipPlayer>()) {
        player->SetEventHandler(FadeOutEvent, [this] { FadeOutOriginalCard(); });
        player->SetEventHandler(AnimDoneEvent, [this] { OnAnimDone(); });
    }
}

void CardEffectRemoveAnimator::FadeOutOriginalCard() {
    Run(FadeOut());
}

// Changes only the alpha; the card is destroyed by the other event, which does not wait for this
// fade.
fw::Task CardEffectRemoveAnimator::FadeOut() {
    for (PhaseClock clock(fadeDuration); clock.Tick();) {
        SetCardAlpha(1.0f - clock.Done());
        co_await fw::NextFrame();
    }
    SetCardAlpha(0.0f);
}

} // namespace kestal
