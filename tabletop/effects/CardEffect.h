#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal {

namespace fw {
class CanvasGroup;
class GameObject;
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
    // The effect has finished with its card. Only the first call after a
    // start acts, so a clip's last event and the object's destruction never
    // finish a card twice.
    virtual void OnAnimDone() = 0;

    // Started and not yet finished with its card.
    bool IsPlaying() const { return _playing; }

protected:
    // An effect switched off before its end still finishes with its card, so
    // no card is left hidden or half-removed.
    void OnDisable() override;

    // The first step of every start: the card and its canvas group (it may
    // have none) are the effect's from now until it finishes.
    void Begin(fw::UiRect& card);
    // Then the effect becomes a child of the card (scale 1, at its centre,
    // unturned) and is switched on. An effect that cannot play there (the
    // card is switched off) finishes at once; false then.
    bool AttachToCard();
    // Plays the effect's sound, when it names one.
    static void PlaySound(const std::string& sfx);
    // True only for the first call since the start: the caller finishes
    // the card then.
    bool EndPlaying();
    // The card it plays on, while the card exists.
    fw::GameObject* Card() const;
    // The card's alpha, when it has a canvas group.
    void SetCardAlpha(float alpha);

    fw::Ref<fw::CanvasGroup> tokenCanvasGroup;

private:
    fw::Ref<fw::GameObject> _card;
    bool _playing = false;
};

} // namespace kestal
