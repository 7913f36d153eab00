#pragma once

#include "content/model/VersionNumber.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/Task.h"
#include "framework/TaskHost.h"
#include "frontend/ClickBindings.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {
class Button;
class ClipPlayer;
class GameObject;
class Text;
} // namespace kestal::fw

namespace kestal {

class CanvasGroupFader;
class GameSaveManager;
class MenuSubtitle;
class OptionsPanel;
class OverlayHelp;
class ScreenFade;

// The main menu. It makes sure the content exists in the current culture,
// prepares a save manager and offers New Game (no save anywhere) or
// Continue and Purge (a local or cloud save), the expansion legacies our
// content defines, the language, and its overlays, one at a time over a
// dimming layer. The settings panel keeps its own backdrop; help and the
// controls open over it and close back to it. Every button but the
// expansion start does nothing until the menu is ready and after it has
// begun to leave.
//
// Content the import refused is never handed on: the menu says so and
// offers no game.
class MenuScreenController : public fw::Component {
public:
    // Root of the text resources.
    static constexpr const char* MOBILE_PATH = "jsonFiles";
    static constexpr const char* EditionMarker = "/edition/ostrel";
    // The expansion legacies, in their order on the menu.
    static constexpr std::array<std::string_view, 4> DlcEntrySpecs = {"SORREN", "KAVISH", "TAMBER", "ORLUND"};
    static constexpr const char* VersionAttentionClip = "version-attention";
    // Problems of a refused import shown on the menu.
    static constexpr int ShownContentProblems = 3;

    fw::Ref<fw::Button> newGameButton;
    fw::Ref<fw::Button> continueGameButton;
    fw::Ref<fw::Button> purgeButton;

    fw::Ref<CanvasGroupFader> modal;
    fw::Ref<CanvasGroupFader> purgeConfirm;
    fw::Ref<CanvasGroupFader> credits;
    fw::Ref<CanvasGroupFader> language;
    fw::Ref<CanvasGroupFader> versionHints;
    fw::Ref<CanvasGroupFader> modsPanel;
    fw::Ref<CanvasGroupFader> startDLCLegacyConfirmPanel;
    fw::Ref<CanvasGroupFader> controls;

    fw::Ref<OptionsPanel> optionsPanel;
    fw::Ref<OverlayHelp> HelpGuide;

    fw::Ref<ScreenFade> fadeOverlay;
    float fadeDuration = 0.25f;

    fw::Ref<fw::GameObject> purgeSaveMessage;
    // The games service's sign-in and achievements buttons, hidden when the
    // app runs without a service.
    fw::Ref<fw::GameObject> serviceButtons;
    // Why the content was refused, when it was.
    fw::Ref<fw::Text> contentProblems;
    fw::Ref<fw::Text> VersionNumber;
    fw::Ref<fw::ClipPlayer> versionAnim;
    fw::Ref<MenuSubtitle> Subtitle;
    // Where the expansion entries go; each is made from the "MenuDlcEntry"
    // template.
    fw::Ref<fw::GameObject> dlcEntries;

    // The handlers of the menu's buttons, which go with the menu.
    ClickBindings clicks;

    bool canTakeInput = false;
    // The scene the menu is leaving for, once it has begun to.
    std::optional<int> sceneToLoad;
    std::string cultureContentLoaded = "none";

    // What the buttons do.
    void StartGame();
    void ContinueGame();
    void TryPurgeSave();
    void PurgeSave();
    void ShowCredits();
    void ShowSettings();
    void ShowLanguage();
    void ShowModsPanel();
    void ShowVersionHints();
    void ShowControls();
    void CloseCurrentOverlay();
    void ShowAchievements();
    void ConnectMobileGamesService();
    void Exit();
    // A culture code from a language button; one the string table does not
    // carry is refused.
    void SetLanguage(std::string_view langCode);

    // The expansion legacies: no guard, since the confirmation panel has
    // already asked; a second press while the menu leaves is ignored.
    void BeginNewGameWithSpecifiedLegacyAndPurgeOldSave(const std::string& legacyId);
    void ShowStartDLCLegacyConfirmPanel(const std::string& legacyId);

    // The overlay open, or null.
    CanvasGroupFader* CurrentOverlay() const { return _currentOverlay.Get(); }
    bool ContentRefused() const { return _contentRefused; }

    MenuScreenController();
    ~MenuScreenController() override;

    void OnStart() override;
    void OnUpdate() override;

private:
    fw::Task GlobalInit();
    fw::Task InitialiseContent(bool updateCompendium);
    void BuildExpansionPanel();
    void RegisterVersion();
    void MakeSaveManager();
    void UpdateAndShowMenu();
    void UpdateMenu();
    void ReadSaves();
    void ShowSaveButtons();
    void ShowSubtitle();
    void ShowContentProblems();
    void PlayVersionAnim(bool play);
    bool CanStartAGame() const;
    void LoadScene(int sceneNumber);
    void ShowOverlay(CanvasGroupFader* overlay);
    // The settings panel or the help over it.
    bool SettingsOpen() const;
    // The help, else the settings, closed: true when one was open.
    bool CloseSettings();
    void HideCurrentOverlay();

    struct SaveState {
        bool local = false;
        bool localMatch = false;
        bool cloud = false;
        bool cloudMatch = false;
    };
    SaveState _saves;
    std::optional<kestal::VersionNumber> _currentVersion;
    std::unique_ptr<GameSaveManager> _saveGameManager;
    fw::Ref<CanvasGroupFader> _currentOverlay;
    bool _contentRefused = false;
    std::vector<std::string> _contentProblems;
    // Hosts the content import's loaders; they stop with the menu.
    fw::TaskHost _importHost;
};

} // namespace kestal
