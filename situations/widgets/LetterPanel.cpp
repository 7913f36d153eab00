/*
 * Switches between two groups of objects on one panel and hands the fading to a CanvasGroupFader.
 * A missing fader counts as not fading, so the groups still switch, without a fade.
 */
#include "situations/widgets/LetterPanel.h"

#include "framework/GameObject.h"
#include "viewkit/CanvasGroupFader.h"

namespace kestal {

namespace {

void SetShown(const std::vector<fw::Ref<fw::GameObject>>& objects, bool shown) {
    for (const fw::Ref<fw::GameObject>& object : objects) {
        if (object) {
            object->SetActive(shown);
        }
    }
}

} // namespace

bool LetterPanel::Fading() const {
    return canvasGroupFader && canvasGroupFader->IsFading();
}

void LetterPanel::ShowLetter() {
    ShowOnly(true);
}

void LetterPanel::ShowCredits() {
    ShowOnly(false);
}

void LetterPanel::ShowOnly(bool letter) {
    if (Fading()) {
        return;
    }
    // Both groups are set before the fade begins, so the outgoing content isn't seen fading in.
    SetShown(letterObjects, letter);
    SetShown(creditsObjects, !letter);
    if (canvasGroupFader) {
        canvasGroupFader->Show();
    }
}

void LetterPanel::Hide() {
    if (!Fading() && canvasGroupFader) {
        canvasGroupFader->Hide();
    }
}

} // namespace kestal
