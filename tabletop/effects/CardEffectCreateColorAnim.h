#pragma once

#include "tabletop/effects/CardEffectCreate.h"
#include "tabletop/effects/EffectColourPhases.h"

namespace kestal {

namespace fw {
class Graphic;
} // namespace fw

// A creation effect that plays by tinting its graphic: the first phase runs
// while the card is hidden, the pause reveals the card, the second phase
// and the last pause play over the card.
class CardEffectCreateColorAnim : public CardEffectCreate, public EffectColourPhases {
public:
    fw::Ref<fw::Graphic> graphic;

    void StartAnim(fw::UiRect& card) override;

private:
    fw::Task Play();
};

} // namespace kestal
