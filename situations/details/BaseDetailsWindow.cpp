/*
 * Runs the life of a details window: sliding in, refreshing, counting idle time and sliding out.
 * Derived classes supply the content through UpdateContent and ClearContent. Show and Hide drive
 * the animation, while one counting task calls Hide when the idle time reaches waitTime.
 */
#include "situations/details/BaseDetailsWindow.h"

#include "framework/GameObject.h"
#include "framework/Random.h"
#include "framework/Time.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

namespace kestal {

bool BaseDetailsWindow::IsShown() const {
    return Owner().IsActiveSelf();
}

const std::string& BaseDetailsWindow::Title() const {
    // Static, so the returned reference stays valid when there is no text object.
    static const std::string none;
    return title ? title->GetText() : none;
}

const std::string& BaseDetailsWindow::Description() const {
    static const std::string none;
    return description ? description->GetText() : none;
}

void BaseDetailsWindow::Show() {
    _time = 0.0f;
    if (IsShown()) {
        // The update is passed along with the animation instead of being run here, so the old
        // content isn't replaced at the moment of the request.
        TriggerAnim(AnimType::MoveRight, AnimType::MoveRight, [this] { UpdateContent(); });
    } else {
        Owner().SetActive(true);
        UpdateContent();
        TriggerAnim(AnimType::None, AnimType::MoveRight);
    }
    // A window asked for again while it slid out has already stopped
    // counting; it counts again, or it would never leave by itself.
    if (_idleCount.Done()) {
        _idleCount = Run(CountIdleTime());
    }
}

void BaseDetailsWindow::Hide() {
    // Hiding a window that is already off does nothing, so callers needn't check first.
    if (!Owner().IsActiveInHierarchy()) {
        return;
    }
    TriggerAnim(AnimType::MoveRight, AnimType::None, [this] {
        Owner().SetActive(false);
        ClearContent();
    });
}

// The time pauses and doesn't restart: a pointer resting on the window after 4 seconds leaves 6 of
// the default 10. Both _time and waitTime are read again each frame, so ResetTimer and SetTimer
// affect a running count.
fw::Task BaseDetailsWindow::CountIdleTime() {
    while (_time < waitTime) {
        if (!IsBusy() && !_isHoveringOver) {
            _time += fw::Time::Delta();
        }
        co_await fw::NextFrame();
    }
    Hide();
}

void BaseDetailsWindow::OnPointerClick(fw::PointerEventData&) {
    Hide();
}

void BaseDetailsWindow::OnPointerEnter(fw::PointerEventData&) {
    _isHoveringOver = true;
}

void BaseDetailsWindow::OnPointerExit(fw::PointerEventData&) {
    _isHoveringOver = false;
}

void BaseDetailsWindow::OnDisable() {
    AnimatedNoteBase::OnDisable();
    // If the flag stayed set, the idle time would stand still the next time the window shows.
    _isHoveringOver = false;
}

void BaseDetailsWindow::SetDescriptionMaxFontSize(float fontSize) {
    if (fw::Text* text = description.Get()) {
        text->EditSettings([fontSize](fw::TextSettings& settings) {
            settings.fontSize = fontSize;
            settings.maxSize = fontSize;
        });
    }
}

void BaseDetailsWindow::ShowText(const std::string& header, const std::string& text) {
    if (title) {
        title->SetText(header);
    }
    if (description) {
        description->SetText(text);
    }
}

void BaseDetailsWindow::ShowImage(std::shared_ptr<const fw::Sprite> image) {
    // Noted before the sprite is moved away below, since the pin needs it too.
    const bool shown = image != nullptr;
    if (fw::Image* picture = artwork.Get()) {
        picture->Owner().SetActive(shown);
        picture->SetSprite(std::move(image));
        // Maps a random value from 0 to 1 onto both directions: 0.75 gives half of MaxTilt, 2.5
        // degrees.
        picture->Owner().Get<fw::UiRect>()->SetRotation(MaxTilt * (2.0f * fw::Random::Value() - 1.0f));
    }
    if (fw::Image* pin = artworkPin.Get()) {
        pin->Owner().SetActive(shown);
    }
}

} // namespace kestal
