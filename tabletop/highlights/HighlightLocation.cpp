/*
 * Keeps two independent reasons for a place to be visible, interaction and presence, each with its
 * own flag. The glow follows interaction alone and the picture follows presence alone, while the
 * label is shared and stays up until both flags are down. Showing and hiding go through two static
 * helpers that tolerate a null image.
 */
#include "tabletop/highlights/HighlightLocation.h"

#include "engine/SoundEffects.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"

namespace kestal {

bool HighlightLocation::Matches(const std::string& elementId) const {
    return HighlightWhileElementIdInteracting == elementId || DisplayWhileElementIdPresent == elementId;
}

void HighlightLocation::Show(fw::Image* image, float duration) {
    if (!image)
        return;
    // The object is activated before its alpha changes; a duration of zero or less skips the fade
    // and lands on full alpha at once.
    image->Owner().SetActive(true);
    if (duration <= 0.0f) {
        image->SetTint(image->Tint().WithAlpha(1.0f));
        return;
    }
    image->SetTint(image->Tint().WithAlpha(0.0f));
    image->CrossFadeAlpha(1.0f, duration, true);
}

// Left at full alpha for the next showing.
void HighlightLocation::Hide(fw::Image* image) {
    if (!image)
        return;
    image->SetTint(image->Tint().WithAlpha(1.0f));
    image->Owner().SetActive(false);
}

void HighlightLocation::HighlightForInteracted(float duration) {
    _highlightingForInteraction = true;
    SoundEffects::Play("HighlightLocation");
    // The label is left alone when presence already shows it, as Show with a positive duration
    // would drop it to alpha 0 and fade it in again.
    Show(_glowMarker.Get(), duration);
    if (!_displayingForPresence)
        Show(_label.Get(), duration);
}

void HighlightLocation::HideForNoInteraction() {
    if (!_highlightingForInteraction)
        return;
    _highlightingForInteraction = false;
    Hide(_glowMarker.Get());
    if (!_displayingForPresence)
        Hide(_label.Get());
}

void HighlightLocation::DisplayForPresence(float duration) {
    _displayingForPresence = true;
    Show(_label.Get(), duration);
    Show(_domicile.Get(), duration);
}

void HighlightLocation::HideForNoPresence() {
    if (!_displayingForPresence)
        return;
    _displayingForPresence = false;
    Hide(_domicile.Get());
    // With both flags set, losing presence hides the picture but keeps the label, which goes later
    // in HideForNoInteraction.
    if (!_highlightingForInteraction)
        Hide(_label.Get());
}

void HighlightLocation::HideCompletely(float) {
    _displayingForPresence = false;
    _highlightingForInteraction = false;
    Hide(_glowMarker.Get());
    Hide(_label.Get());
    Hide(_domicile.Get());
}

} // namespace kestal
