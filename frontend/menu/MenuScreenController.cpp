/*
 * OnStart covers the screen and runs GlobalInit, a coroutine that gets the content, the version
 * and the save manager in place before UpdateAndShowMenu reveals the menu and turns input on.
 * ReadSaves reduces the save manager's answers to four flags, which the buttons, the version
 * animation and ContinueGame then read without asking again. Overlays open through ShowOverlay and
 * close through HideCurrentOverlay, sharing _currentOverlay. Starting, continuing and the
 * expansion entries all end in LoadScene, which fades out and then loads the next scene.
 */
#include "frontend/menu/MenuScreenController.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/language/TimeStrings.h"
#include "content/model/Legacy.h"
#include "content/model/MetaInfo.h"
#include "content/services/KestalUtility.h"
#include "content/services/Registry.h"
#include "framework/Application.h"
#include "framework/Assets.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/NumberText.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/TextUtilities.h"
#include "framework/Time.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "frontend/ScreenContent.h"
#include "frontend/ScreenFade.h"
#include "frontend/SoundManager.h"
#include "frontend/menu/MenuDlcEntry.h"
#include "frontend/menu/MenuSubtitle.h"
#include "frontend/menu/StartDLCLegacyConfirm.h"
#include "frontend/settings/OptionsPanel.h"
#include "frontend/startup/LoadingAnimation.h"
#include "platform/social/SocialCloudSaveStore.h"
#include "platform/social/SocialManager.h"
#include "saves/CrossSceneState.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "saves/GameSaveManager.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/help/OverlayHelp.h"

namespace kestal {

namespace {

using fw::SceneNumber;

// Switches the overlay's object off directly instead of calling Hide, for use while the screen is
// covered. An unset reference is skipped.
void Deactivate(const fw::Ref<CanvasGroupFader>& overlay) {
    if (CanvasGroupFader* fader = overlay.Get())
        fader->Owner().SetActive(false);
}

void ShowObject(fw::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

} // namespace

// ---- Set-up

MenuScreenController::MenuScreenController() = default;
// Defined here because the header only forward-declares GameSaveManager, and the unique_ptr needs
// the complete type to delete it.
MenuScreenController::~MenuScreenController() = default;

void MenuScreenController::OnStart() {
    // The cover stays at 1 until UpdateAndShowMenu fades it to 0, so the menu is not seen while it
    // is being put together.
    if (ScreenFade* fade = fadeOverlay.Get())
        fade->SetAlpha(1);
    ShowObject(serviceButtons.Get(), SocialManager::Instance() != nullptr);
    Run(GlobalInit());
}

// The expansion entries wait for the content: only a legacy it defines gets
// one.
fw::Task MenuScreenController::GlobalInit() {
    canTakeInput = false;
    // With false, content that is already registered is kept, and input stays off because there is
    // no save manager yet.
    co_await InitialiseContent(false);
    BuildExpansionPanel();
    RegisterVersion();
    if (OptionsPanel* options = optionsPanel.Get())
        options->InitPreferences(nullptr);
    // This follows the import because the save importer is built over the registered compendium,
    // and precedes UpdateAndShowMenu because ReadSaves needs the manager.
    MakeSaveManager();
    co_await fw::Seconds(0.1f);
    UpdateAndShowMenu();
}

// A re-import (a new language) always hands input back at its end, even
// when there was nothing to import, so the menu never stays locked.
fw::Task MenuScreenController::InitialiseContent(bool updateCompendium) {
    // SetLanguage closes the language overlay after starting this task. The wait lets that happen
    // before the steps at the end hide the dimming layer.
    co_await fw::NextFrame();
    const std::string culture = ScreenContent::Culture();
    if (cultureContentLoaded != culture) {
        // On the first run cultureContentLoaded is "none", so the culture test passes, but a
        // compendium registered earlier is still reused. A language change forces the import even
        // though one is registered.
        if (updateCompendium || !ScreenContent::Registered()) {
            co_await ScreenContent::ImportAndRegister(culture, _importHost, _contentProblems);
            // One problem is enough to refuse the whole import. When no import runs, the previous
            // verdict stands.
            _contentRefused = !_contentProblems.empty();
        }
        co_await fw::RealSeconds(0.1f);
        cultureContentLoaded = culture;
        ShowContentProblems();
    }
    if (updateCompendium) {
        // The old manager's importer still holds the compendium it was built with, so a new
        // manager is made over the one now registered.
        MakeSaveManager();
        canTakeInput = true;
        if (CanvasGroupFader* dimming = modal.Get())
            dimming->Hide();
        LoadingAnimation::FinishIfAny();
        // The save flags are those of the last ReadSaves. The buttons are set again because they
        // also depend on _contentRefused, which the import may have changed.
        ShowSaveButtons();
    }
}

void MenuScreenController::BuildExpansionPanel() {
    fw::GameObject* holder = dlcEntries.Get();
    const std::shared_ptr<ICompendium> compendium = ScreenContent::Registered();
    if (holder == nullptr || !compendium || _contentRefused)
        return;
    for (std::string_view id : DlcEntrySpecs) {
        // The lookup uses the lower-case id while the entry receives the listed spelling: "SORREN"
        // is looked up as "sorren", but Initialise gets "SORREN".
        if (!compendium->GetLegacyById(fw::ToLowerAscii(id)))
            continue;
        fw::GameObject* entry = fw::Blueprints::Spawn(MenuDlcEntry::TemplateName, holder);
        if (entry == nullptr)
            continue;
        if (auto* dlc = entry->Get<MenuDlcEntry>())
            dlc->Initialise(MenuDlcEntry::Spec{std::string(id)}, this);
    }
}

void MenuScreenController::RegisterVersion() {
    auto metaInfo = std::make_shared<MetaInfo>(KestalUtility::VersionNumber());
    Registry().Register<MetaInfo>(metaInfo);
    CrossSceneState::SetMetaInfo(metaInfo);
    // ReadSaves compares saves with this version, and reports no saves at all while it is unset.
    _currentVersion = metaInfo->VersionNumber();
}

// With refused content the saves are still read (whether they exist, and
// their version), over a compendium that knows nothing.
void MenuScreenController::MakeSaveManager() {
    std::shared_ptr<ICompendium> compendium = ScreenContent::Registered();
    if (!compendium || _contentRefused)
        compendium = std::make_shared<Compendium>();
    _saveGameManager = std::make_unique<GameSaveManager>(std::make_shared<GameDataImporter>(compendium),
                                                         std::make_shared<GameDataExporter>(),
                                                         std::make_shared<SocialCloudSaveStore>());
}

// ---- What the menu shows

void MenuScreenController::ReadSaves() {
    // Cleared first, so that an early return leaves no flags from a previous read.
    _saves = {};
    if (!_saveGameManager || !_currentVersion)
        return;
    _saves.local = _saveGameManager->DoesGameSaveExist();
    // The version is asked for only when the save exists, so a match flag implies its existence
    // flag. The last argument selects the local save (false) or the cloud one (true).
    _saves.localMatch =
        _saves.local && _saveGameManager->SaveGameHasMatchingVersionNumber(*_currentVersion, false);
    _saves.cloud = _saveGameManager->DoesGameSaveExistCloud();
    _saves.cloudMatch =
        _saves.cloud && _saveGameManager->SaveGameHasMatchingVersionNumber(*_currentVersion, true);
}

// New Game and Continue are never shown together. For example, a local save of another version and
// no cloud save give anySave true and anyMatch false: New Game is hidden, Continue is shown but
// disabled, and Purge and the purge message are shown.
void MenuScreenController::ShowSaveButtons() {
    const bool anySave = _saves.local || _saves.cloud;
    const bool anyMatch = _saves.localMatch || _saves.cloudMatch;
    if (fw::Button* button = newGameButton.Get()) {
        ShowObject(&button->Owner(), !anySave);
        button->SetInteractable(CanStartAGame());
    }
    if (fw::Button* button = continueGameButton.Get()) {
        ShowObject(&button->Owner(), anySave);
        button->SetInteractable(anyMatch && !_contentRefused);
    }
    if (fw::Button* button = purgeButton.Get())
        ShowObject(&button->Owner(), anySave);
    ShowObject(purgeSaveMessage.Get(), anySave && !anyMatch);
}

void MenuScreenController::UpdateAndShowMenu() {
    ReadSaves();
    // The flag asks for the read that was just done. Left at 1, it would make OnUpdate read the
    // saves again.
    if (fw::StoredSettings::GetInt(SocialManager::MUSTRELOADMENU) == 1)
        fw::StoredSettings::SetInt(SocialManager::MUSTRELOADMENU, 0);
    ShowSaveButtons();
    ShowSubtitle();
    if (fw::Text* version = VersionNumber.Get())
        version->SetText(_currentVersion ? _currentVersion->Version() : "");
    // It plays when neither save matches the current version, which includes having no save at
    // all.
    PlayVersionAnim(!_saves.localMatch && !_saves.cloudMatch);
    // PurgeSave forgets its overlay without hiding it and relies on this loop to remove it, before
    // the fade below uncovers the menu.
    for (const auto* overlay : {&modal, &purgeConfirm, &credits, &versionHints})
        Deactivate(*overlay);
    if (ScreenFade* fade = fadeOverlay.Get())
        fade->Fade(1, 0, fadeDuration);
    LoadingAnimation::FinishIfAny();
    canTakeInput = true;
    fw::GameLog::Log("The menu is ready, " +
                         fw::FormatFixed(static_cast<float>(fw::Time::RealSinceStart()), 2) +
                         " s after the start",
                     fw::MessageLevel::Info);
    if (SocialManager* social = SocialManager::Instance())
        social->ShowRatingPrompt("Menu");
}

// The cloud copy arrived while the menu was shown: the buttons follow it,
// without a fade.
void MenuScreenController::UpdateMenu() {
    ReadSaves();
    ShowSaveButtons();
}

void MenuScreenController::ShowSubtitle() {
    // The resource is "jsonFiles/edition/ostrel". Non-empty text in it turns the edition on; a
    // missing or empty one leaves the setting as it was.
    const std::optional<std::string> marker = fw::Assets::Text(std::string(MOBILE_PATH) + EditionMarker);
    if (marker && !marker->empty())
        KestalUtility::SetTolvenEdition(true);
    if (MenuSubtitle* subtitle = Subtitle.Get())
        subtitle->SetText(KestalUtility::TolvenEdition() ? "UI_TOLVEN_EDITION" : "UI_BRING_THE_DAWN");
}

void MenuScreenController::ShowContentProblems() {
    fw::Text* text = contentProblems.Get();
    if (text == nullptr)
        return;
    // This also switches the text off again when a later import succeeds.
    text->Owner().SetActive(_contentRefused);
    if (!_contentRefused)
        return;
    std::string shown = LanguageTable::GetOrEmpty("UI_CONTENT_REFUSED");
    // Five problems show the first three and two show both, each on its own line under the
    // heading.
    const std::size_t count = std::min<std::size_t>(_contentProblems.size(), ShownContentProblems);
    for (std::size_t i = 0; i < count; ++i)
        shown += "\n" + _contentProblems[i];
    text->SetText(shown);
}

// The clip keeps the pose it had when stopped, so a stopped one goes back
// to its first.
void MenuScreenController::PlayVersionAnim(bool play) {
    fw::ClipPlayer* player = versionAnim.Get();
    if (player == nullptr)
        return;
    if (play) {
        // A clip that is already running is left to run on when the menu is refreshed.
        if (!player->IsPlaying(VersionAttentionClip))
            player->Play(VersionAttentionClip);
        return;
    }
    player->Stop();
    player->Sample(VersionAttentionClip, 0);
}

// ShowSaveButtons and StartGame share this test, so the button and its click agree. StartGame also
// depends on it for a non-empty legacy list before taking the front one.
bool MenuScreenController::CanStartAGame() const {
    const std::shared_ptr<ICompendium> compendium = ScreenContent::Registered();
    return !_contentRefused && compendium && !compendium->GetAllLegacies().empty();
}

// ---- Each frame

void MenuScreenController::OnUpdate() {
    // One press closes one layer: the current overlay first, then the help, then the settings.
    // Only when none is open does it reach the social manager. Once a scene is chosen the key is
    // ignored.
    if (fw::Input::KeyPressed("Escape") && !sceneToLoad) {
        if (_currentOverlay) {
            HideCurrentOverlay();
        } else if (!CloseSettings()) {
            if (SocialManager* social = SocialManager::Instance())
                social->BackPressed();
        }
    }
    // The request is a stored setting polled each frame. It is left standing until there is a save
    // manager to answer it.
    if (_saveGameManager && fw::StoredSettings::GetInt(SocialManager::MUSTRELOADMENU) == 1) {
        fw::StoredSettings::SetInt(SocialManager::MUSTRELOADMENU, 0);
        UpdateMenu();
    }
}

// ---- Leaving the menu

void MenuScreenController::StartGame() {
    if (!canTakeInput)
        return;
    if (!CanStartAGame()) {
        fw::GameLog::Log("There is no legacy to begin a game with", fw::MessageLevel::Error);
        return;
    }
    CrossSceneState::SetChosenLegacy(ScreenContent::Registered()->GetAllLegacies().front());
    LoadingAnimation::StartIfAny();
    LoadScene(static_cast<int>(SceneNumber::GameScene));
}

// An active game goes to the table; the state between runs to the legacy
// choice. A between-runs save that offers no legacy leaves the choice to
// the legacy screen, which chooses them anew from the ending.
void MenuScreenController::ContinueGame() {
    if (!canTakeInput || _contentRefused || !_saveGameManager)
        return;
    // Either save with an active game is enough. The cloud save is asked only when the local one
    // is absent or not active.
    const bool active = (_saves.local && _saveGameManager->IsSavedGameActive(0)) ||
                        (_saves.cloud && _saveGameManager->IsSavedGameActiveCloud());
    LoadingAnimation::StartIfAny();
    if (active) {
        LoadScene(static_cast<int>(SceneNumber::GameScene));
        return;
    }
    // An ending or character missing from the saved state leaves the current value in
    // CrossSceneState. With no saved state at all, nothing is changed and the legacy screen still
    // opens.
    if (std::optional<SavedCrossSceneState> state = _saveGameManager->RetrieveSavedCrossSceneState()) {
        if (state->AvailableLegacies.empty())
            CrossSceneState::ClearLegacies();
        else
            CrossSceneState::SetAvailableLegacies(state->AvailableLegacies);
        if (state->CurrentEnding)
            CrossSceneState::SetCurrentEnding(state->CurrentEnding);
        if (state->DefunctCharacter)
            CrossSceneState::SetDefunctCharacter(state->DefunctCharacter);
    }
    LoadScene(static_cast<int>(SceneNumber::NewGameScene));
}

// The first call wins: a second one while the menu fades out is ignored.
void MenuScreenController::LoadScene(int sceneNumber) {
    if (sceneToLoad)
        return;
    // Turning input off stops the guarded buttons, while sceneToLoad also stops the expansion
    // start and the Escape key, which do not check canTakeInput.
    canTakeInput = false;
    sceneToLoad = sceneNumber;
    if (sceneNumber == static_cast<int>(SceneNumber::GameScene))
        SoundManager::PlaySfx("UIStartGame");
    if (ScreenFade* fade = fadeOverlay.Get())
        fade->Fade(0, 1, fadeDuration);
    // The delay equals the fade's length, 0.25 s by default, so the scene changes once the screen
    // is covered.
    Schedule("LoadScene", fadeDuration, [sceneNumber] { fw::Scenes::Load(sceneNumber); });
}

void MenuScreenController::BeginNewGameWithSpecifiedLegacyAndPurgeOldSave(const std::string& legacyId) {
    if (sceneToLoad || !_saveGameManager)
        return;
    const std::shared_ptr<ICompendium> compendium = ScreenContent::Registered();
    // The legacy is found before anything is deleted, so an unknown id leaves the current save
    // untouched.
    std::shared_ptr<Legacy> legacy =
        compendium && !_contentRefused ? compendium->GetLegacyById(legacyId) : nullptr;
    if (!legacy) {
        fw::GameLog::Log("The content has no legacy " + legacyId + " to begin with", fw::MessageLevel::Error);
        return;
    }
    _saveGameManager->DeleteCurrentSave();
    CrossSceneState::SetChosenLegacy(std::move(legacy));
    LoadScene(static_cast<int>(SceneNumber::GameScene));
}

void MenuScreenController::ShowStartDLCLegacyConfirmPanel(const std::string& legacyId) {
    // ShowOverlay refuses while another overlay is open, so that one has to be closed first.
    HideCurrentOverlay();
    CanvasGroupFader* panel = startDLCLegacyConfirmPanel.Get();
    if (panel == nullptr)
        return;
    if (auto* confirm = panel->Owner().GetInChildren<StartDLCLegacyConfirm>(true)) {
        // One panel serves all the expansion entries, so the id is replaced on each call, before
        // the panel is shown.
        confirm->LegacyId = legacyId;
        confirm->msc = this;
    }
    ShowOverlay(panel);
}

// ---- The saves

void MenuScreenController::TryPurgeSave() {
    if (canTakeInput)
        ShowOverlay(purgeConfirm.Get());
}

// The menu fades out and comes back as the saves now are.
void MenuScreenController::PurgeSave() {
    if (!canTakeInput || !_saveGameManager)
        return;
    _saveGameManager->DeleteCurrentSave();
    // Only the reference is dropped. The confirmation stays visible during the fade, and
    // UpdateAndShowMenu deactivates it and restores input.
    _currentOverlay.Reset();
    canTakeInput = false;
    if (ScreenFade* fade = fadeOverlay.Get())
        fade->Fade(0, 1, fadeDuration);
    Schedule("PurgeSave", fadeDuration, [this] { UpdateAndShowMenu(); });
}

// ---- Overlays

void MenuScreenController::ShowOverlay(CanvasGroupFader* overlay) {
    // A request is dropped, not queued, while another overlay, the help or the settings are open.
    if (_currentOverlay || SettingsOpen() || overlay == nullptr)
        return;
    _currentOverlay = overlay;
    overlay->Show();
    if (CanvasGroupFader* dimming = modal.Get())
        dimming->Show();
}

bool MenuScreenController::SettingsOpen() const {
    const OverlayHelp* guide = HelpGuide.Get();
    const OptionsPanel* options = optionsPanel.Get();
    return (guide && guide->GetVisibility()) || (options && options->GetVisibility());
}

bool MenuScreenController::CloseSettings() {
    // The help lies over the settings, so it goes first, and one call closes only one of them.
    if (OverlayHelp* guide = HelpGuide.Get(); guide && guide->GetVisibility()) {
        guide->ToggleVisibility();
        return true;
    }
    if (OptionsPanel* options = optionsPanel.Get(); options && options->GetVisibility()) {
        options->ToggleVisibility();
        return true;
    }
    return false;
}

void MenuScreenController::HideCurrentOverlay() {
    CanvasGroupFader* current = _currentOverlay.Get();
    if (current == nullptr)
        return;
    current->Hide();
    // The controls open over the settings, which have their own backdrop.
    if (current != controls.Get() && canTakeInput) {
        if (CanvasGroupFader* dimming = modal.Get())
            dimming->Hide();
    }
    _currentOverlay.Reset();
}

void MenuScreenController::ShowCredits() {
    if (canTakeInput)
        ShowOverlay(credits.Get());
}

void MenuScreenController::ShowSettings() {
    // The panel is not put in _currentOverlay and does not raise the dimming layer, so the checks
    // ShowOverlay would make are repeated here.
    if (canTakeInput && !_currentOverlay && !SettingsOpen())
        if (OptionsPanel* options = optionsPanel.Get())
            options->ToggleVisibility();
}

void MenuScreenController::ShowLanguage() {
    if (canTakeInput)
        ShowOverlay(language.Get());
}

void MenuScreenController::ShowModsPanel() {
    if (canTakeInput)
        ShowOverlay(modsPanel.Get());
}

void MenuScreenController::ShowVersionHints() {
    if (!canTakeInput)
        return;
    ShowOverlay(versionHints.Get());
    PlayVersionAnim(false);
}

void MenuScreenController::ShowControls() {
    if (!canTakeInput)
        return;
    // ShowOverlay would refuse while the settings are open, so the controls become the current
    // overlay directly, without the dimming layer.
    if (CanvasGroupFader* overlay = controls.Get()) {
        _currentOverlay = overlay;
        overlay->Show();
    }
}

void MenuScreenController::CloseCurrentOverlay() {
    if (canTakeInput)
        HideCurrentOverlay();
}

// ---- The games service and the app

void MenuScreenController::ShowAchievements() {
    if (!canTakeInput)
        return;
    if (SocialManager* social = SocialManager::Instance())
        social->OpenAchievementsUI();
}

void MenuScreenController::ConnectMobileGamesService() {
    if (!canTakeInput)
        return;
    if (SocialManager* social = SocialManager::Instance())
        social->ToggleConnectionGP();
}

void MenuScreenController::Exit() {
    if (canTakeInput)
        fw::Application::Quit();
}

// ---- Language

// The new culture's content is imported in full; input stays off and the
// dimming layer up until it is in.
void MenuScreenController::SetLanguage(std::string_view langCode) {
    if (!canTakeInput)
        return;
    // An unsupported code, or the culture already in use, changes nothing and only closes the
    // overlay.
    if (!LanguageManager::IsSupportedCulture(langCode)) {
        fw::GameLog::Log("The language button's culture '" + std::string(langCode) +
                             "' is not one of the game's",
                         fw::MessageLevel::Warning);
    } else if (langCode != LanguageTable::TargetCulture() && LanguageManager::Instance() != nullptr) {
        LoadingAnimation::StartIfAny();
        LanguageManager::SetLanguage(langCode);
        // This must be off before HideCurrentOverlay runs below, because that is what makes it
        // leave the dimming layer up. InitialiseContent(true) turns it on again.
        canTakeInput = false;
        Run(InitialiseContent(true));
        TimeStrings::UpdateTimeString();
    }
    HideCurrentOverlay();
}

} // namespace kestal
