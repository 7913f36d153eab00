#pragma once

#include "framework/Ref.h"
#include "tabletop/effects/CardEffect.h"

#include <string>

namespace kestal {

// An effect that brings a card in: the card stays hidden while the effect
// plays and shows again when it is done; the effect then goes.
class CardEffectCreate : public CardEffect {
public:
    // The effect's own group, drawn whatever the card's alpha.
    fw::Ref<fw::CanvasGroup> effectGroup;
    std::string sfx = "CardBurn";

    void StartAnim(fw::UiRect& card) override;
    void OnAnimDone() override;

private:
    // What the card's group let through before it was hidden.
    bool _cardWasInteractable = true;
    bool _cardBlockedRays = true;
};

} // namespace kestal
