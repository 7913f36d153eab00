#pragma once

#include "content/language/LanguageManager.h"
#include "content/language/LocalisedTextStyle.h"
#include "framework/Ref.h"
#include "viewkit/localised/LocalisedWidget.h"

#include <string>

namespace kestal {

namespace fw {
class Text;
} // namespace fw

// Keeps a text in the current culture: its words from the string table
// (when it names an id), the culture's face of its text style, and the
// colour and weight high contrast asks for. Its own colour and weight are
// the ones the text had when the widget was made.
class Babelfish : public LocalisedWidget {
public:
    // A string-table id; empty leaves the words to whoever writes them.
    std::string locLabel;
    LanguageManager::eFontStyle fontStyle = LanguageManager::eFontStyle::BodyText;
    // The culture whose face the text takes instead of the current one.
    std::string forceFontLanguage;
    bool highContrastEnabled = true;
    bool highContrastBold = true;
    bool forceBold = false;

    // A widget on the text's object, made after the text is set up (the
    // colour and weight it has now are its own).
    static Babelfish* AddTo(fw::Text& text, std::string locLabel,
                            LanguageManager::eFontStyle style = LanguageManager::eFontStyle::BodyText);

    // The words change at the next refresh.
    void SetLocLabel(std::string label) { locLabel = std::move(label); }
    fw::Text* TextElement() const { return tmpText.Get(); }

    void OnCreate() override;
    void OnLanguageChanged() override;

protected:
    fw::Ref<fw::Text> tmpText;

private:
    TextLook _default;
};

} // namespace kestal
