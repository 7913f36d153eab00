#pragma once

#include "tabletop/effects/CardEffect.h"

#include <string>

namespace kestal {

// An effect that takes a card away: the card stays in sight but no longer
// takes the pointer, and is destroyed (with the effect, its child) when the
// effect is done.
class CardEffectRemove : public CardEffect {
public:
    std::string sfx = "CardBurn";

    void StartAnim(fw::UiRect& card) override;
    void OnAnimDone() override;
};

} // namespace kestal
