#pragma once

#include "tabletop/effects/CardEffectRemove.h"

namespace kestal {

// A removal effect played by an animation clip of its own: the clip starts
// with the effect (its animator's first state) and calls, by its events,
// FadeOutOriginalCard when the card should fade and OnAnimDone when the card
// is to go.
class CardEffectRemoveAnimator : public CardEffectRemove {
public:
    // The names of the clip events this effect answers.
    static constexpr const char* FadeOutEvent = "FadeOutOriginalCard";
    static constexpr const char* AnimDoneEvent = "OnAnimDone";

    float fadeDuration = 0.2f;

    // Fades the card out over fadeDuration.
    void FadeOutOriginalCard();

    // Listens to the clip player of its object.
    void OnCreate() override;

private:
    fw::Task FadeOut();
};

} // namespace kestal
