/*
 * Ties an effect object to the card it plays on and keeps the flag that says whether that card
 * still needs finishing. Derived effects call Begin, prepare the canvas groups, then call
 * AttachToCard and go on only if it returns true. Their OnAnimDone asks EndPlaying first, which
 * lets the clip, the timed tasks and OnDisable all report the end.
 */
#include "tabletop/effects/CardEffect.h"

#include "engine/SoundEffects.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/UiRect.h"

namespace kestal {

void CardEffect::OnDisable() {
    if (_playing) {
        OnAnimDone();
    }
}

void CardEffect::Begin(fw::UiRect& card) {
    _card = &card.Owner();
    // Stays empty for a card without a canvas group; SetCardAlpha then does nothing.
    tokenCanvasGroup = card.Get<fw::CanvasGroup>();
    // Must be set before AttachToCard, which finishes an unplayable effect only while this is
    // true.
    _playing = true;
}

bool CardEffect::AttachToCard() {
    Owner().SetParent(Card(), false);
    // Set after the parent, so that these local values are measured from the card.
    if (fw::UiRect* rect = Get<fw::UiRect>()) {
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
        rect->SetRotation(0.0f, 0.0f);
    }
    Owner().SetActive(true);
    if (_playing && !IsActiveAndEnabled()) {
        // Tasks and clips only run on active objects: waiting would leave
        // the card as it is for good.
        OnAnimDone();
    }
    // False when OnAnimDone ran just above, by which time the effect or its card may already be
    // marked for destruction.
    return _playing;
}

void CardEffect::PlaySound(const std::string& sfx) {
    if (!sfx.empty()) {
        SoundEffects::Play(sfx);
    }
}

bool CardEffect::EndPlaying() {
    const bool wasPlaying = _playing;
    // Cleared before the caller destroys anything, so an OnDisable set off by that destruction
    // finds nothing left to finish.
    _playing = false;
    return wasPlaying;
}

fw::GameObject* CardEffect::Card() const {
    return _card.Get();
}

void CardEffect::SetCardAlpha(float alpha) {
    if (fw::CanvasGroup* group = tokenCanvasGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

} // namespace kestal
