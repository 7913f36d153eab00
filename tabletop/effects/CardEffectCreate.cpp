#include "tabletop/effects/CardEffectCreate.h"

#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"

namespace kestal {

void CardEffectCreate::StartAnim(fw::UiRect& card) {
    Begin(card);
    if (fw::CanvasGroup* group = tokenCanvasGroup.Get()) {
        _cardWasInteractable = group->interactable;
        _cardBlockedRays = group->blocksRaycasts;
        group->interactable = false;
        group->blocksRaycasts = false;
        group->SetAlpha(0.0f);
    }
    if (fw::CanvasGroup* own = effectGroup.Get()) {
        own->interactable = false;
        own->blocksRaycasts = false;
        own->ignoreParentGroups = true;
        own->SetAlpha(1.0f);
    }
    if (AttachToCard()) {
        PlaySound(sfx);
    }
}

void CardEffectCreate::OnAnimDone() {
    if (!EndPlaying()) {
        return;
    }
    // The card takes the pointer again as it did before, or a card that
    // arrived with an effect could never be picked up.
    if (fw::CanvasGroup* group = tokenCanvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->interactable = _cardWasInteractable;
        group->blocksRaycasts = _cardBlockedRays;
    }
    Owner().Destroy();
}

} // namespace kestal
