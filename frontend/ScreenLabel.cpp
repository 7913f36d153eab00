/*
 * Looks up the string id and writes its text when the label is enabled, given a new id, or told of
 * a language change.
 */
#include "frontend/ScreenLabel.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "platform/ui/DialogParts.h"

namespace kestal {

void ScreenLabel::SetLocLabel(std::string locLabel) {
    _locLabel = std::move(locLabel);
    Refresh();
}

void ScreenLabel::OnEnable() {
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { Refresh(); });
    Refresh();
}

// Language changes are missed while disabled; the Refresh in OnEnable catches up.
void ScreenLabel::OnDisable() {
    _languageChanged.Disconnect();
}

void ScreenLabel::Refresh() {
    fw::Text* text = Get<fw::Text>();
    if (text == nullptr || _locLabel.empty())
        return;
    DialogParts::UseCultureFont(*text);
    text->SetText(LanguageTable::GetOrEmpty(_locLabel));
}

} // namespace kestal
