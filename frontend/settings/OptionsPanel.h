#pragma once

#include "framework/Component.h"
#include "framework/Display.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "frontend/settings/GameSettings.h"
#include "game/IOptionsPanel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class Button;
class CanvasGroup;
class GameObject;
class Slider;
class Text;
} // namespace fw

class BackgroundMusic;
class CanvasScaleManager;
class IGameSessionActions;
class OverlayHelp;
class RestartButton;

// The settings window, in the menu and over the table. Each of the nine
// settings sits on a slider with its value beside it; a change is applied
// to what it controls and stored at once, so the stored settings are the
// only truth and the panel keeps no values of its own. Over the table it
// is also the pause menu: save, save and leave, restart (asked twice),
// abandon, the saves folder, and the answers of the save-error window.
// While it is open there the game stays paused and the table cannot be
// zoomed.
//
// The handlers take a slider's value. While the window is closed (as when
// InitPreferences sets the stored values back on the sliders) only the
// three table rules (greedy slots, contrast, readable cards) are applied
// and stored; the others change their label and nothing else.
class OptionsPanel : public fw::Component, public IOptionsPanel {
public:
    // Its name on the table zoom lock.
    static constexpr const char* ZoomLockHolder = "OptionsPanel";
    static constexpr const char* SliderMoveSound = "UISliderMove";
    static constexpr const char* MasterVolumeParameter = "masterVol";
    // The system settings, written for the platform and never read back.
    static constexpr const char* ResolutionKey = "Resolution";
    static constexpr const char* WindowedKey = "Windowed";
    static constexpr const char* GraphicsLevelKey = "GraphicsLevel";
    static constexpr int GraphicsLevels = 3;
    static constexpr float DimmedTabAlpha = 0.5f;
    static constexpr const char* MissingTextMessage = "Not currently using loc text for options panel "
                                                      "controls - needs fix from loc branch for nullref when "
                                                      "called early";

    // A slider and its value label.
    struct Control {
        fw::Ref<fw::Slider> slider;
        fw::Ref<fw::Text> valueLabel;
    };
    // A text whose content is a string-table id, refreshed with the culture.
    struct LocalisedLabel {
        fw::Ref<fw::Text> text;
        std::string id;
    };

    fw::Ref<fw::GameObject> windowGO;
    // One per setting, in the order of GameSetting.
    std::array<Control, 9> settingControls;
    Control resolutionControl;
    Control windowedControl;
    Control graphicsLevelControl;
    fw::Ref<RestartButton> restartButton;
    fw::Ref<OverlayHelp> HelpGuide;
    fw::Ref<fw::GameObject> HelpButton;
    // The controls explained, in the menu, which shows them.
    std::function<void()> showControls;
    // Told each time the player moves a setting, once it is applied.
    std::function<void()> onSettingMoved;
    // The actions of the pause menu, hidden in the menu.
    std::vector<fw::Ref<fw::GameObject>> inGameControls;
    // The two groups of controls the tabs switch between, and the tabs,
    // which only show where there are system settings to offer.
    std::vector<fw::Ref<fw::GameObject>> GameSettingsControls;
    std::vector<fw::Ref<fw::GameObject>> SystemSettingsControls;
    fw::Ref<fw::GameObject> settingsTabs;
    // The tab of the group not shown is dimmed.
    fw::Ref<fw::CanvasGroup> gameTab;
    fw::Ref<fw::CanvasGroup> systemTab;
    fw::Ref<fw::GameObject> resolutionRow;
    std::vector<LocalisedLabel> labels;

    // Linked by the scene; a setting whose target is missing only changes
    // its label.
    fw::Ref<BackgroundMusic> backgroundMusic;
    fw::Ref<CanvasScaleManager> screenCanvasScaler;

    bool isInGame = true;
    bool initialised = false;
    // The display's modes the resolution slider steps through; with none
    // the choice is not offered.
    std::vector<fw::DisplayMode> availableResolutions;
    int deferredResolutionChangeToIndex = -1;

    // Once per scene: by the menu with no game, by the table with its own.
    // The stored values (or the defaults) go onto the sliders and into
    // effect.
    void InitPreferences(IGameSessionActions* game);

    void SetMusicVolume(float value) { Handle(GameSetting::MusicVolume, value); }
    void SetSoundVolume(float value) { Handle(GameSetting::SoundVolume, value); }
    void SetInspectionWindowTime(float value) { Handle(GameSetting::NotificationTime, value); }
    void SetCanvasScaleSize(float value) { Handle(GameSetting::ScreenCanvasSize, value); }
    void SetAutosaveInterval(float value) { Handle(GameSetting::AutosaveInterval, value); }
    void SetSnapGrid(float value) { Handle(GameSetting::GridSnapSize, value); }
    void SetBirdWorm(float value) { Handle(GameSetting::AllowExploits, value); }
    void SetHighContrast(float value) { Handle(GameSetting::HighContrast, value); }
    void SetAccessibleCards(float value) { Handle(GameSetting::AccessibleCards, value); }
    void Handle(GameSetting setting, float value);
    // Applied once no pointer is held, so the window does not change size
    // under a finger still on the slider.
    void SetResolutionDeferred(float value);
    void SetWindowed(float value);
    void SetGraphicsLevel(float value);

    void ToggleVisibility() override;
    bool GetVisibility() const override;
    void RestartGame();
    void SaveGame(fw::Button* saveButton);
    void LeaveGame(fw::Button* leaveButton);
    void AbandonGame();
    // The slot-0 save in the system's file browser, or its folder while
    // there is none yet.
    void BrowseFiles();
    void SwitchSettingsDisplay(bool showSystemSettings);
    void SaveErrorContinue();
    void SaveErrorReload();
    void ShowHelp();
    void ShowControls();
    // Connects a button of the panel for as long as the panel lives; an
    // empty action connects nothing.
    void AddButtonAction(fw::Button& button, std::function<void()> action);

    // For the table: the interface size again. Situation windows need no
    // layout of their own for it: they lie on the scaled interface canvas.
    void UpdateCanvasScaleSize() override;

    // The help guide is written in English, Simplified Chinese and Russian.
    static bool IsHelpGuideAvailable();
    // Whether the sliders hold the developer console's combination.
    bool IsSecretCode() const;
    void RefreshOptionsText();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    // Sent to the background, the game keeps still behind the panel: it
    // opens if closed and never closes.
    void OnAppPause(bool paused) override;

private:
    bool IsActiveInScene() const;
    float SliderValue(GameSetting setting) const;
    static bool AlwaysApplied(GameSetting setting);
    // False when the setting's target is missing, and then nothing is stored.
    bool Apply(GameSetting setting, float value, bool animate);
    bool ApplyMusic(float value);
    bool ApplySound(float value);
    void ApplyScale(float value, bool animate);
    void SetLabel(GameSetting setting, float value);
    void RefreshSystemLabels();
    void SetSystemControlsFromDisplay();
    void Close();
    void Wire();
    IGameSessionActions* Game() const;

    fw::Ref<IGameSessionActions> _game;
    bool _missingTextLogged = false;
    fw::Connection _languageChanged;
    std::vector<fw::Connection> _sliders;
    std::vector<fw::Connection> _buttons;
};

} // namespace kestal
