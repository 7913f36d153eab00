/*
 * Runs the flash as a timer: RunFlashAnimation stores both tints and resets the clock, and
 * OnUpdate picks one of them from the time gone until the duration is over.
 */
#include "viewkit/PauseButton.h"

#include "framework/Time.h"
#include "framework/ui/Graphic.h"

#include <cmath>

namespace kestal {

void PauseButton::SetColor(const fw::Colour& colour) {
    if (fw::Graphic* image = buttonImage.Get()) {
        image->SetColour(colour);
    }
}

void PauseButton::RunFlashAnimation(const fw::Colour& flashColor) {
    _timeSpent = 0.0;
    _originalColor = buttonImage ? buttonImage->GetColour() : fw::Colour::White();
    _flashColor = flashColor;
    _isFlashing = true;
}

void PauseButton::OnUpdate() {
    if (!_isFlashing) {
        return;
    }
    _timeSpent += fw::Time::Delta();
    // Odd phases show the flash tint: 0.2 s is phase 1, 0.35 s is phase 2.
    const bool flashPhase = static_cast<long>(std::floor(_timeSpent / FLASH_PERIOD)) % 2 == 1;
    SetColor(flashPhase ? _flashColor : _originalColor);
    // A long frame can land in an odd phase, such as 1.1 s in phase 7, so the stored tint is put
    // back explicitly.
    if (_timeSpent > FLASH_DURATION) {
        _isFlashing = false;
        _timeSpent = 0.0;
        SetColor(_originalColor);
    }
}

} // namespace kestal
