/*
 * Blocks input on a card, plays an effect over it and destroys the card when the effect reports
 * its end.
 */
#include "tabletop/effects/CardEffectRemove.h"

#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"

namespace kestal {

void CardEffectRemove::StartAnim(fw::UiRect& card) {
    Begin(card);
    if (fw::CanvasGroup* group = tokenCanvasGroup.Get()) {
        // Never restored, unlike in a creation effect, because the card does not outlive this one.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (AttachToCard()) {
        PlaySound(sfx);
    }
}

void CardEffectRemove::OnAnimDone() {
    if (!EndPlaying()) {
        return;
    }
    // The card may have gone by other means before the effect ended; there is nothing to destroy
    // then.
    if (fw::GameObject* card = Card()) {
        card->Destroy();
    }
}

} // namespace kestal
