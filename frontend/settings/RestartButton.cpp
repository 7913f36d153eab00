/*
 * Turns a restart into two presses with a forced wait between them. AttemptRestart arms the
 * question and the lock on the first press, refuses while locked, and returns true after that;
 * OnUpdate gives the button back when the time is up. The armed state lasts until ResetState
 * clears it.
 */
#include "frontend/settings/RestartButton.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Time.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"

namespace kestal {

bool RestartButton::AttemptRestart() {
    if (Locked()) {
        return false;
    }
    if (clickedOnce) {
        return true;
    }
    clickedOnce = true;
    OnLanguageChanged();
    // Pressed at 10.0, it unlocks at 12.0: a call at 11.0 returns false, one at 12.0 returns true.
    _unlockAt = fw::Time::RealSinceStart() + ConfirmDelaySeconds;
    SetInteractable(false);
    return false;
}

void RestartButton::ResetState() {
    clickedOnce = false;
    _unlockAt = 0.0;
    SetInteractable(true);
    OnLanguageChanged();
}

void RestartButton::OnLanguageChanged() {
    if (fw::Text* text = ButtonText.Get()) {
        text->SetFont(fw::FontAsset::ForCulture(LanguageTable::TargetCulture()));
        text->SetText(LanguageTable::GetOrEmpty(clickedOnce ? "UI_RESTARTSURE" : "UI_RESTART"));
    }
}

void RestartButton::OnEnable() {
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { OnLanguageChanged(); });
    OnLanguageChanged();
}

void RestartButton::OnDisable() {
    _languageChanged.Disconnect();
}

void RestartButton::OnUpdate() {
    // Zero means no lock is pending, so the button is re-enabled once per lock.
    if (_unlockAt > 0.0 && !Locked()) {
        _unlockAt = 0.0;
        SetInteractable(true);
    }
}

bool RestartButton::Locked() const {
    return _unlockAt > 0.0 && fw::Time::RealSinceStart() < _unlockAt;
}

void RestartButton::SetInteractable(bool on) {
    if (fw::Button* pressed = button.Get()) {
        pressed->SetInteractable(on);
    }
}

} // namespace kestal
