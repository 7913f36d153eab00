/*
 * Shows or hides the help button by the target culture, and opens the place where the save is
 * kept. InitPreferences must run before the button is touched; after that, each enable and each
 * language change refreshes it.
 */
#include "frontend/menu/OptionsPanelStandIn.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Application.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "saves/GameSaveManager.h"

#include <filesystem>

namespace kestal {

void OptionsPanelStandIn::InitPreferences(bool inGame) {
    isInGame = inGame;
    initialised = true;
    RefreshOptionsText();
}

void OptionsPanelStandIn::BrowseFiles() {
    const std::filesystem::path save = GameSaveManager::GetGameSaveLocation(0);
    // Without a save file, its parent folder is opened instead.
    fw::Application::OpenFile(fw::FileExists(save) ? save : save.parent_path());
}

bool OptionsPanelStandIn::IsHelpGuideAvailable() {
    const std::string& culture = LanguageTable::TargetCulture();
    return culture == "en" || culture == "zh-hans" || culture == "ru";
}

void OptionsPanelStandIn::RefreshOptionsText() {
    if (!initialised)
        return;
    if (fw::GameObject* help = HelpButton.Get())
        help->SetActive(IsHelpGuideAvailable());
}

void OptionsPanelStandIn::OnEnable() {
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { RefreshOptionsText(); });
    // The culture may have changed while the component was disabled and not connected, so the
    // button is brought up to date here.
    RefreshOptionsText();
}

void OptionsPanelStandIn::OnDisable() {
    _languageChanged.Disconnect();
}

} // namespace kestal
