/*
 * Ties the language signal to the enabled state: enabling connects and then refreshes, which
 * catches up on a change that came while disabled.
 */
#include "viewkit/localised/LocalisedWidget.h"

#include "content/language/LanguageManager.h"

namespace kestal {

void LocalisedWidget::OnEnable() {
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { Refresh(); });
    Refresh();
}

void LocalisedWidget::OnDisable() {
    _languageChanged.Disconnect();
}

void LocalisedWidget::Refresh() {
    if (LanguageManager::Instance() != nullptr) {
        OnLanguageChanged();
    }
}

} // namespace kestal
