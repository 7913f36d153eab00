#pragma once

#include "tabletop/effects/CardEffectRemove.h"
#include "tabletop/effects/EffectColourPhases.h"

namespace kestal {

namespace fw {
class Graphic;
} // namespace fw

// A removal effect that plays by tinting an overlay: the first phase over
// the card, a pause in which the card fades out (half again as fast as the
// pause, so it is gone two thirds of the way through), the second phase
// and the last pause with the card gone; then the card is destroyed.
class CardEffectRemoveColorAnim : public CardEffectRemove, public EffectColourPhases {
public:
    fw::Ref<fw::Graphic> cardBurnOverlay;

    void StartAnim(fw::UiRect& card) override;

private:
    fw::Task Play();
};

} // namespace kestal
