/*
 * Edits one UTF-8 string from the frame's key and text events while the field is focused. A click
 * sets the focus and the event system's selection together, and OnUpdate then gathers each frame's
 * edits until a key or a lost selection ends them. Ending goes through DeactivateInputField, which
 * reports the final text, and changes to the text go through Set, which stores, shows and then
 * announces them.
 */
#include "framework/ui/InputField.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace kestal::fw {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9, A9 matches and C3
// does not.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

// Trailing continuation bytes go first, then the byte that starts the character, so 61 C3 A9
// becomes 61. Empty text stays empty.
void PopCharacter(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

} // namespace

bool InputField::AnyFocused() {
    const GameObject* selected = EventSystem::Selected();
    const InputField* field = selected ? selected->Get<InputField>() : nullptr;
    return field != nullptr && field->IsFocused();
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) {
        return;
    }
    // Set before Select, so a repeated call made from there returns at the first check.
    _focused = true;
    EventSystem::Select(&Owner());
    // Without SDL's video system the focus still works; just the platform calls are skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        ShowWhereTextGoes();
        SDL_StartTextInput();
    }
}

void InputField::ShowWhereTextGoes() const {
    const UiRect* rect = Get<UiRect>();
    if (rect == nullptr) {
        return;
    }
    // Infinite starting values let the first corner set all four sides. A rotated rectangle yields
    // the upright box around it.
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const Vec3& corner : rect->WorldCorners()) {
        const Vec2 screen = rect->WorldToScreen(corner);
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
    // The platform counts from the top of the screen down.
    SDL_Rect area{static_cast<int>(left), Display::ScreenHeight() - static_cast<int>(top),
                  static_cast<int>(right - left), static_cast<int>(top - bottom)};
    // On a screen 1080 high, a box from y 100 to 160 becomes y 920 with height 60.
    SDL_SetTextInputRect(&area);
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    _focused = false;
    // When the selection has already moved to another object, clearing it here would take it away
    // from that object.
    if (EventSystem::Selected() == &Owner()) {
        EventSystem::Select(nullptr);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StopTextInput();
    }
    onEndEdit.Emit(_text);
}

void InputField::OnPointerClick(PointerEventData& event) {
    if (event.IsLeftOrTouch()) {
        ActivateInputField();
    }
}

void InputField::OnUpdate() {
    if (!_focused) {
        return;
    }
    if (EventSystem::Selected() != &Owner() || Input::KeyPressed("Return") ||
        Input::KeyPressed("Keypad Enter") || Input::KeyPressed("Escape")) {
        DeactivateInputField();
        return;
    }
    // Edits collect in a copy, so a frame with several characters emits onValueChanged at most
    // once. Backspace applies before the new text.
    std::string edited = _text;
    if (Input::KeyPressed("Backspace")) {
        PopCharacter(edited);
    }
    for (const InputEvent& event : Input::Events()) {
        if (event.type != InputEventType::TextInput) {
            continue;
        }
        for (std::size_t at = 0; at < event.text.size();) {
            std::size_t end = at + 1;
            while (end < event.text.size() && IsContinuation(event.text[end])) {
                ++end;
            }
            // Whole characters are added or dropped, so the limit cannot split one. With a limit
            // of 5 and 4 present, one more fits, however many bytes it has. Text set by code is
            // not limited.
            if (characterLimit <= 0 || CharacterCount(edited) < static_cast<std::size_t>(characterLimit)) {
                edited += event.text.substr(at, end - at);
            }
            at = end;
        }
    }
    SetText(std::move(edited));
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Set(std::string text, bool notify) {
    // Equal text stops here, so idle frames emit nothing and a listener may set the same text
    // again without looping.
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Show();
    if (notify) {
        onValueChanged.Emit(_text);
    }
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        shown->SetText(_text);
    }
}

} // namespace kestal::fw
