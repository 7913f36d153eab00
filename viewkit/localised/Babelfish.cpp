/*
 * Applies the current culture to one text: font first, then words, then colour and weight.
 * OnCreate records the text's look once, and each refresh in OnLanguageChanged restyles against
 * that record.
 */
#include "viewkit/localised/Babelfish.h"

#include "content/language/LanguageTable.h"
#include "content/language/LocalisedText.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "viewkit/localised/HighContrastMode.h"

namespace kestal {

Babelfish* Babelfish::AddTo(fw::Text& text, std::string locLabel, LanguageManager::eFontStyle style) {
    auto* widget = text.Owner().AddComponent<Babelfish>();
    widget->locLabel = std::move(locLabel);
    widget->fontStyle = style;
    // A widget made on an object that is already live has seen its first
    // refresh before its id and style were set.
    if (widget->IsActiveAndEnabled()) {
        widget->OnLanguageChanged();
    }
    return widget;
}

void Babelfish::OnCreate() {
    tmpText = Get<fw::Text>();
    if (const fw::Text* text = tmpText.Get()) {
        _default = {text->GetColour(), text->Settings().bold, text->Settings().italic};
    }
}

void Babelfish::OnLanguageChanged() {
    fw::Text* text = tmpText.Get();
    if (text == nullptr) {
        return;
    }
    // When no font is found for this style and culture, the text keeps the one it has.
    if (auto font =
            LanguageManager::Instance()->GetFont(fontStyle, LocalisedText::FontCulture(forceFontLanguage))) {
        text->SetFont(std::move(font));
    }
    if (!locLabel.empty()) {
        text->SetText(LocalisedText::LabelText(locLabel));
    }
    const LanguageManager& languages = *LanguageManager::Instance();
    // Restyle gets both the look on screen, which an earlier refresh may have changed, and the one
    // recorded in OnCreate. That record is not read again here, so a high contrast colour is not
    // taken for the text's own.
    const TextLook now{text->GetColour(), text->Settings().bold, text->Settings().italic};
    const TextLook look = LocalisedTextStyle::Restyle(
        now, _default, {highContrastEnabled, highContrastBold, forceBold}, HighContrastMode::IsOn(),
        LanguageTable::TargetCulture(), languages.highContrastLight, languages.highContrastDark);
    text->SetColour(look.colour);
    text->EditSettings([&look](fw::TextSettings& settings) {
        settings.bold = look.bold;
        settings.italic = look.italic;
    });
}

} // namespace kestal
