#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

namespace kestal {

namespace fw {
class CanvasGroup;
class UiRect;
} // namespace fw

// An effect that plays on a card: it appears as the card is created, or
// takes the card away as it retires. Effects are object templates loaded by
// name ("FX/RemoveCard/CardBurn"); the card starts the effect and the effect
// decides when the card is shown again or destroyed.
class CardEffect : public fw::Component {
public:
    // Starts the effect on the card whose rectangle this is.
    virtual void StartAnim(fw::UiRect& card) = 0;
    // The effect has finished with its card.
    virtual void OnAnimDone() = 0;

protected:
    // An effect switched off before its end still finishes with its card, so
    // no card is left hidden or half-removed.
    void OnDisable() override { OnAnimDone(); }

    fw::Ref<fw::CanvasGroup> tokenCanvasGroup;
};

} // namespace kestal
