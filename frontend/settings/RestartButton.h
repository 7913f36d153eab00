#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

namespace kestal {

namespace fw {
class Button;
class Text;
} // namespace fw

// The pause menu's restart, which asks first: the first press turns the
// label into the question and takes the button away for a moment, so a
// hurried double press never restarts; the next press restarts. It starts
// unasked, whoever calls first.
class RestartButton : public fw::Component {
public:
    static constexpr float ConfirmDelaySeconds = 2.0f;

    fw::Ref<fw::Button> button;
    fw::Ref<fw::Text> ButtonText;
    bool clickedOnce = false;

    // True on the confirming press.
    bool AttemptRestart();
    // Back to the plain restart, as each opening of the panel leaves it.
    void ResetState();
    virtual void OnLanguageChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool Locked() const;
    void SetInteractable(bool on);

    // Real time, so the delay runs while the game is paused.
    double _unlockAt = 0.0;
    fw::Connection _languageChanged;
};

} // namespace kestal
