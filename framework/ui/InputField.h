#pragma once

#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/ui/Selectable.h"

#include <string>

namespace kestal::fw {

class Text;

// One line of text typed by the player. A click gives it the focus (and
// starts the platform's text input, a soft keyboard on a device); typed
// text arrives through the frame's text events; Return or Escape ends the
// edit, as does a click elsewhere.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    // 0 for no limit; counted in characters, not bytes.
    int characterLimit = 0;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    bool IsFocused() const { return _focused; }
    // Whether the player is typing into any field, so keys are text and
    // not shortcuts.
    static bool AnyFocused();
    void ActivateInputField();
    void DeactivateInputField();
    // The caret always sits at the end; kept for callers that ask for it.
    void MoveTextEnd() {}

    void OnPointerClick(PointerEventData& event) override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    // Tells the platform where the field is on screen, so a soft keyboard
    // or an input method can keep clear of it.
    void ShowWhereTextGoes() const;
    void Show();

    std::string _text;
    bool _focused = false;
};

} // namespace kestal::fw
