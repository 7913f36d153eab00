/*
 * Carries a slider's movement through to its effect and its stored value, and runs the pause menu
 * when a game is given. InitPreferences links the game, fills the sliders and only then connects
 * them; from there each movement of a game setting goes through Handle, which labels it, applies
 * it and, if that succeeded, stores it. Display settings have handlers of their own, and a new
 * resolution waits for OnUpdate. Saves run as tasks outside the panel and report back through weak
 * references. ToggleVisibility keeps the zoom lock and the pause lock in step with the window.
 */
#include "frontend/settings/OptionsPanel.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Application.h"
#include "framework/Files.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/TaskHost.h"
#include "framework/audio/Audio.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "frontend/BackgroundMusic.h"
#include "frontend/SoundManager.h"
#include "frontend/settings/DebugAccess.h"
#include "frontend/settings/IGameSessionActions.h"
#include "frontend/settings/RestartButton.h"
#include "saves/GameSaveManager.h"
#include "viewkit/TableZoomLock.h"
#include "viewkit/help/OverlayHelp.h"
#include "viewkit/scaling/CanvasScaleManager.h"
#include "viewkit/scaling/InterfaceSize.h"

#include <algorithm>
#include <filesystem>

namespace kestal {

namespace {

// The height is raised to at least 1, so a display that reports 0 does not cause a division by
// zero.
float ScreenAspect() {
    return static_cast<float>(fw::Display::ScreenWidth()) /
           static_cast<float>(std::max(1, fw::Display::ScreenHeight()));
}

// A touch counts only with id 0 and any other pointer only with id -1, so a second finger on the
// screen does not hold back a resolution change.
bool PrimaryPointerHeld() {
    const auto& held = fw::Input::PointersDown();
    return std::any_of(held.begin(), held.end(), [](const fw::PointerState& pointer) {
        return pointer.fromTouch ? pointer.id == 0 : pointer.id == -1;
    });
}

void PlaySliderMove() {
    SoundManager::PlaySfx(OptionsPanel::SliderMoveSound);
}

// Takes a weak reference because the save callbacks call it late, when the button may already be
// gone; then it does nothing.
void SetButtonInteractable(const fw::Ref<fw::Button>& button, bool on) {
    if (fw::Button* pressed = button.Get()) {
        pressed->SetInteractable(on);
    }
}

void LoadMenu() {
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::MenuScene));
}

} // namespace

// The order matters. The game reference must be set before Handle and Apply look for it, and the
// display modes must be known before SwitchSettingsDisplay decides on the resolution row. The
// sliders are connected last, so that filling them does not run the handlers.
void OptionsPanel::InitPreferences(IGameSessionActions* game) {
    isInGame = game != nullptr;
    _game = fw::Ref<IGameSessionActions>(game);
    for (const fw::Ref<fw::GameObject>& control : inGameControls) {
        if (fw::GameObject* object = control.Get()) {
            object->SetActive(isInGame);
        }
    }
    availableResolutions = fw::Display::Modes();
    SwitchSettingsDisplay(false);

    const float aspect = ScreenAspect();
    for (const GameSettings::Definition& definition : GameSettings::All()) {
        const float value = GameSettings::StoredOrDefault(definition.setting, aspect);
        Handle(definition.setting, value);
        // With the window closed, Handle has only labelled these settings, so they are put into
        // effect here, without animation and without being stored. The three table rules were
        // already applied and stored by Handle, which also writes their defaults on a first start.
        if (!AlwaysApplied(definition.setting)) {
            Apply(definition.setting, value, false);
        }
        if (fw::Slider* slider = settingControls[static_cast<std::size_t>(definition.setting)].slider.Get()) {
            slider->SetValueWithoutNotify(value);
        }
    }
    SetSystemControlsFromDisplay();
    Wire();
    // RefreshOptionsText returns at once while this is false, so it has to be set before the call
    // below.
    initialised = true;
    RefreshOptionsText();
}

bool OptionsPanel::AlwaysApplied(GameSetting setting) {
    return setting == GameSetting::AllowExploits || setting == GameSetting::HighContrast ||
           setting == GameSetting::AccessibleCards;
}

// The label changes even when nothing else does. Apply stands last in the condition, so a closed
// window does not reach it for an ordinary setting, and a false result leaves the stored value as
// it was. The sound and onSettingMoved come after storing, so a listener that reads the stored
// settings finds the new value.
void OptionsPanel::Handle(GameSetting setting, float value) {
    const bool active = IsActiveInScene();
    SetLabel(setting, value);
    if ((active || AlwaysApplied(setting)) && Apply(setting, value, active)) {
        GameSettings::Store(setting, value);
    }
    if (active) {
        PlaySliderMove();
        if (onSettingMoved)
            onSettingMoved();
    }
}

// A missing game still counts as success: a change made in the menu is stored, and the table picks
// it up when its own panel runs InitPreferences. Only music and sound can fail, when the object
// that plays them is not there.
bool OptionsPanel::Apply(GameSetting setting, float value, bool animate) {
    IGameSessionActions* game = Game();
    switch (setting) {
    case GameSetting::MusicVolume:
        return ApplyMusic(value);
    case GameSetting::SoundVolume:
        return ApplySound(value);
    case GameSetting::NotificationTime:
        if (game) {
            game->SetDetailsWaitTime(GameSettings::InspectionTimeFor(value));
        }
        return true;
    case GameSetting::ScreenCanvasSize:
        ApplyScale(value, animate);
        return true;
    case GameSetting::AutosaveInterval:
        if (game) {
            // The slider's value goes over unchanged, so the game also receives AutosaveOff, 11,
            // as the number that stands for no autosave.
            game->SetAutosaveInterval(value);
        }
        return true;
    case GameSetting::GridSnapSize:
        if (game) {
            game->SetGridSnapSize(value);
        }
        return true;
    case GameSetting::AllowExploits:
        // The table reads it from the stored settings when a greedy slot looks.
        return true;
    case GameSetting::HighContrast:
        if (game) {
            game->SetHighContrast(GameSettings::IsOn(value));
        }
        return true;
    case GameSetting::AccessibleCards:
        if (game) {
            game->SetAccessibleCards(GameSettings::IsOn(value));
        }
        return true;
    }
    return false;
}

// Mute is switched only when it disagrees with the value, so moving from 3 to 4 changes the volume
// alone, while moving from 1 to 0 also mutes.
bool OptionsPanel::ApplyMusic(float value) {
    BackgroundMusic* music = backgroundMusic.Get();
    if (!music) {
        return false;
    }
    music->SetVolume(GameSettings::MusicVolumeFor(value));
    if (value == 0.0f && !music->GetMute()) {
        music->SetMute(true);
    } else if (value > 0.0f && music->GetMute()) {
        music->SetMute(false);
    }
    return true;
}

bool OptionsPanel::ApplySound(float value) {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) {
        return false;
    }
    // The mixer's lowest level is -40 dB, which is not silence, so at 0 the sound manager's own
    // volume is set to 0 as well. Any value above 0 brings it back to 1, and the mixer alone then
    // sets the loudness.
    fw::Audio::EffectsMixer().SetFloat(MasterVolumeParameter, GameSettings::SoundDecibelsFor(value));
    if (value == 0.0f && sounds->IsOn()) {
        sounds->SetVolume(0.0f);
    } else if (value > 0.0f && !sounds->IsOn()) {
        sounds->SetVolume(1.0f);
    }
    return true;
}

// The canvas and the game are told separately, and either may be absent. Nothing is stored here,
// which lets UpdateCanvasScaleSize use it just to repeat the current size.
void OptionsPanel::ApplyScale(float value, bool animate) {
    const float scale = InterfaceSize::ScaleFor(value);
    if (CanvasScaleManager* scaler = screenCanvasScaler.Get()) {
        scaler->SetTargetScaleFactor(scale, animate);
    }
    if (IGameSessionActions* game = Game()) {
        game->SetScaleFactor(scale);
    }
}

// The choice is stored and labelled at once, but the display changes only in OnUpdate. Dragging
// across several steps overwrites the pending index, so only the last one is applied. With the
// window closed no change is queued.
void OptionsPanel::SetResolutionDeferred(float value) {
    const int index = static_cast<int>(value);
    fw::StoredSettings::SetInt(ResolutionKey, index);
    RefreshSystemLabels();
    if (IsActiveInScene()) {
        deferredResolutionChangeToIndex = index;
        PlaySliderMove();
    }
}

void OptionsPanel::SetWindowed(float value) {
    fw::StoredSettings::SetFloat(WindowedKey, value);
    // The slider says windowed and the display call says fullscreen, hence the negation: 1 on the
    // slider leaves fullscreen.
    fw::Display::SetFullscreen(!GameSettings::IsOn(value));
    RefreshSystemLabels();
}

void OptionsPanel::SetGraphicsLevel(float value) {
    // Keeps the level within 0 to 2, so a slider value of 5 is stored and applied as 2.
    const int level = std::clamp(static_cast<int>(value), 0, GraphicsLevels - 1);
    fw::StoredSettings::SetInt(GraphicsLevelKey, level);
    fw::Display::SetQualityLevel(level);
    RefreshSystemLabels();
}

void OptionsPanel::OnUpdate() {
    // An index of -1 means that no change is waiting.
    if (deferredResolutionChangeToIndex < 0 || PrimaryPointerHeld()) {
        return;
    }
    // The pending index is cleared before the range check, so one that no longer fits the list is
    // dropped instead of being tried again on each update.
    const int index = std::exchange(deferredResolutionChangeToIndex, -1);
    if (index >= static_cast<int>(availableResolutions.size())) {
        return;
    }
    const fw::DisplayMode& mode = availableResolutions[static_cast<std::size_t>(index)];
    fw::GameLog::Log("Res to " + std::to_string(mode.width) + "\n x \n" + std::to_string(mode.height),
                     fw::MessageLevel::Info);
    fw::Display::SetResolution(mode.width, mode.height, fw::Display::Fullscreen());
}

void OptionsPanel::ToggleVisibility() {
    fw::GameObject* window = windowGO.Get();
    if (!window) {
        return;
    }
    // Read before the switch, because everything below depends on the new state: true means the
    // window is opening.
    const bool show = !window->IsActiveSelf();
    window->SetActive(show);
    // The guide opened from the panel goes with it (the table's back key
    // closes the panel, whatever is over it).
    if (OverlayHelp* help = HelpGuide.Get(); help && !show && help->GetVisibility()) {
        help->ToggleVisibility();
    }
    if (isInGame) {
        if (RestartButton* restart = restartButton.Get()) {
            // Reset on opening and on closing, so a restart that was asked for but not confirmed
            // does not carry over to the next time the panel is shown.
            restart->ResetState();
        }
        if (show) {
            TableZoomLock::Hold(ZoomLockHolder);
        } else {
            TableZoomLock::Release(ZoomLockHolder);
        }
        if (IGameSessionActions* game = Game()) {
            game->LockToPause(show);
        }
    }
    RefreshOptionsText();
}

bool OptionsPanel::GetVisibility() const {
    const fw::GameObject* window = windowGO.Get();
    return window && window->IsActiveSelf();
}

// The check keeps the toggle from opening a window that is already closed; the save callback in
// LeaveGame may arrive after the player has closed it.
void OptionsPanel::Close() {
    if (GetVisibility()) {
        ToggleVisibility();
    }
}

void OptionsPanel::RestartGame() {
    RestartButton* restart = restartButton.Get();
    IGameSessionActions* game = Game();
    // AttemptRestart comes last so that a press is counted only when there is a game to restart.
    // While it answers false the panel stays open for the confirming press.
    if (!restart || !game || !restart->AttemptRestart()) {
        return;
    }
    game->RestartGame();
    Close();
}

void OptionsPanel::SaveGame(fw::Button* saveButton) {
    IGameSessionActions* game = Game();
    if (!game) {
        return;
    }
    // Pausing is asked for separately from the pause lock, because Close releases that lock below
    // while the save may still be running.
    game->SetPausedState(true);
    const fw::Ref<fw::Button> button(saveButton);
    // Disabled until the callback runs, so a second press of this button cannot start another save
    // alongside the first.
    SetButtonInteractable(button, false);
    // Weak handles: the save may end after the panel, the button or the
    // game has gone with its scene.
    const fw::Ref<IGameSessionActions> session = _game;
    fw::PersistentTaskHost().Run(game->SaveGame([button, session](bool saved) {
        if (!saved) {
            if (IGameSessionActions* stillThere = session.Get()) {
                stillThere->ShowSaveError(true);
            }
        }
        SetButtonInteractable(button, true);
    }));
    Close();
}

// Unlike SaveGame, this keeps the panel open until the result is known. Success loads the menu
// even if the panel has gone by then; failure closes the panel and shows the error, so the player
// stays in the game with nothing lost.
void OptionsPanel::LeaveGame(fw::Button* leaveButton) {
    IGameSessionActions* game = Game();
    if (!game) {
        return;
    }
    game->SetPausedState(true);
    const fw::Ref<fw::Button> button(leaveButton);
    SetButtonInteractable(button, false);
    const fw::Ref<OptionsPanel> panel(this);
    fw::PersistentTaskHost().Run(game->SaveGame([button, panel](bool saved) {
        if (saved) {
            LoadMenu();
        } else if (OptionsPanel* stillThere = panel.Get()) {
            stillThere->Close();
            if (IGameSessionActions* session = stillThere->Game()) {
                session->ShowSaveError(true);
            }
        }
        SetButtonInteractable(button, true);
    }));
}

// Leaves without saving, so progress since the last save is not kept.
void OptionsPanel::AbandonGame() {
    LoadMenu();
}

void OptionsPanel::BrowseFiles() {
    const std::filesystem::path save = GameSaveManager::GetGameSaveLocation(0);
    fw::Application::OpenFile(fw::FileExists(save) ? save : save.parent_path());
}

// On a mobile platform a request for the system group is turned into the game group and the tabs
// are hidden, so the player cannot end up on an empty page.
void OptionsPanel::SwitchSettingsDisplay(bool showSystemSettings) {
    const bool offered = !fw::Application::IsMobilePlatform();
    const bool system = showSystemSettings && offered;
    for (const fw::Ref<fw::GameObject>& control : GameSettingsControls) {
        if (fw::GameObject* object = control.Get()) {
            object->SetActive(!system);
        }
    }
    for (const fw::Ref<fw::GameObject>& control : SystemSettingsControls) {
        if (fw::GameObject* object = control.Get()) {
            object->SetActive(system);
        }
    }
    if (fw::GameObject* tabs = settingsTabs.Get()) {
        tabs->SetActive(offered);
    }
    if (fw::CanvasGroup* tab = gameTab.Get()) {
        tab->SetAlpha(system ? DimmedTabAlpha : 1.0f);
    }
    if (fw::CanvasGroup* tab = systemTab.Get()) {
        tab->SetAlpha(system ? 1.0f : DimmedTabAlpha);
    }
    // Set after the group loops so that this decision wins even if the row is also listed among
    // the system controls: with no display modes it stays hidden.
    if (fw::GameObject* row = resolutionRow.Get()) {
        row->SetActive(system && !availableResolutions.empty());
    }
}

void OptionsPanel::SaveErrorContinue() {
    if (IGameSessionActions* game = Game()) {
        game->ShowSaveError(false);
    }
}

void OptionsPanel::SaveErrorReload() {
    if (IGameSessionActions* game = Game()) {
        // The error window is taken down first, while the current game is still there to do it.
        game->ShowSaveError(false);
        game->ReloadGame();
    }
}

// This is a toggle, so a second press hides the guide again.
void OptionsPanel::ShowHelp() {
    if (OverlayHelp* help = HelpGuide.Get(); help && IsHelpGuideAvailable()) {
        help->ToggleVisibility();
    }
}

void OptionsPanel::ShowControls() {
    if (showControls) {
        showControls();
    }
}

void OptionsPanel::AddButtonAction(fw::Button& button, std::function<void()> action) {
    if (action) {
        // The connections add up: giving the same button two actions makes both run. Wire clears
        // only the slider connections and leaves these alone.
        _buttons.push_back(button.onClick.Connect(std::move(action)));
    }
}

void OptionsPanel::UpdateCanvasScaleSize() {
    ApplyScale(SliderValue(GameSetting::ScreenCanvasSize), false);
}

bool OptionsPanel::IsHelpGuideAvailable() {
    const std::string& culture = LanguageTable::TargetCulture();
    return culture == "en" || culture == "zh-hans" || culture == "ru";
}

// Reads the sliders as they stand, or the stored value where a slider is missing. The match is
// exact, so a slider resting between whole steps does not count.
bool OptionsPanel::IsSecretCode() const {
    return DebugAccess::Matches(SliderValue(GameSetting::MusicVolume), SliderValue(GameSetting::SoundVolume),
                                SliderValue(GameSetting::NotificationTime));
}

void OptionsPanel::RefreshOptionsText() {
    // OnEnable and ToggleVisibility can call this before InitPreferences has run, when the sliders
    // and display modes are not yet filled in.
    if (!initialised) {
        return;
    }
    if (fw::GameObject* help = HelpButton.Get()) {
        help->SetActive(IsHelpGuideAvailable());
    }
    if (RestartButton* restart = restartButton.Get()) {
        restart->OnLanguageChanged();
    }
    const auto font = fw::FontAsset::ForCulture(LanguageTable::TargetCulture());
    for (const LocalisedLabel& label : labels) {
        if (fw::Text* text = label.text.Get()) {
            text->SetFont(font);
            text->SetText(LanguageTable::GetOrEmpty(label.id));
        }
    }
    const float aspect = ScreenAspect();
    for (const GameSettings::Definition& definition : GameSettings::All()) {
        // The labels come from the stored settings, not the sliders. A change that could not be
        // applied was not stored, so its label returns to the old value here.
        SetLabel(definition.setting, GameSettings::StoredOrDefault(definition.setting, aspect));
    }
    RefreshSystemLabels();
}

// A missing text leaves the label blank. It is logged once per panel, as otherwise one missing id
// would repeat the message with every slider movement.
void OptionsPanel::SetLabel(GameSetting setting, float value) {
    fw::Text* text = settingControls[static_cast<std::size_t>(setting)].valueLabel.Get();
    if (!text) {
        return;
    }
    const std::optional<std::string> label = GameSettings::Label(setting, value);
    if (!label && !_missingTextLogged) {
        _missingTextLogged = true;
        fw::GameLog::Log(MissingTextMessage, fw::MessageLevel::Error, 0);
    }
    text->SetFont(fw::FontAsset::ForCulture(LanguageTable::TargetCulture()));
    text->SetText(label.value_or(""));
}

void OptionsPanel::RefreshSystemLabels() {
    const auto font = fw::FontAsset::ForCulture(LanguageTable::TargetCulture());
    const auto show = [&font](const Control& control, const std::string& text) {
        if (fw::Text* label = control.valueLabel.Get()) {
            label->SetFont(font);
            label->SetText(text);
        }
    };
    if (const fw::Slider* slider = resolutionControl.slider.Get()) {
        // Negative values are raised to 0 before the cast to an unsigned index. An index past the
        // end, as with an empty mode list, shows an empty label.
        const auto index = static_cast<std::size_t>(std::max(0, static_cast<int>(slider->Value())));
        show(resolutionControl, index < availableResolutions.size()
                                    ? std::to_string(availableResolutions[index].width) + " × " +
                                          std::to_string(availableResolutions[index].height)
                                    : "");
    }
    if (const fw::Slider* slider = windowedControl.slider.Get()) {
        show(windowedControl,
             LanguageTable::GetOrEmpty(GameSettings::IsOn(slider->Value()) ? "UI_ON" : "UI_OFF"));
    }
    if (const fw::Slider* slider = graphicsLevelControl.slider.Get()) {
        const int level = std::clamp(static_cast<int>(slider->Value()), 0, GraphicsLevels - 1);
        show(graphicsLevelControl, LanguageTable::GetOrEmpty("UI_GRAPHICS_" + std::to_string(level)));
    }
}

// The system settings are never read back: the sliders show the display
// as it is.
void OptionsPanel::SetSystemControlsFromDisplay() {
    if (fw::Slider* slider = resolutionControl.slider.Get()) {
        const auto current = std::find_if(
            availableResolutions.begin(), availableResolutions.end(), [](const fw::DisplayMode& mode) {
                return mode.width == fw::Display::ScreenWidth() && mode.height == fw::Display::ScreenHeight();
            });
        // Taking at least 1 before subtracting avoids unsigned wrap-around: no modes give the
        // range 0 to 0, five modes give 0 to 4. The range is set before the value, so that the
        // index is not held to an older range.
        slider->SetRange(0, static_cast<float>(std::max<std::size_t>(availableResolutions.size(), 1) - 1));
        // A window size that matches no mode puts the slider on the first one; the display itself
        // is not changed.
        slider->SetValueWithoutNotify(current == availableResolutions.end()
                                          ? 0.0f
                                          : static_cast<float>(current - availableResolutions.begin()));
    }
    if (fw::Slider* slider = windowedControl.slider.Get()) {
        slider->SetValueWithoutNotify(fw::Display::Fullscreen() ? 0.0f : 1.0f);
    }
    if (fw::Slider* slider = graphicsLevelControl.slider.Get()) {
        slider->SetValueWithoutNotify(static_cast<float>(fw::Display::QualityLevel()));
    }
}

// Clearing first drops the connections of an earlier call, so a repeated InitPreferences does not
// run each handler twice. The handlers capture this, which is why the panel itself holds their
// connections.
void OptionsPanel::Wire() {
    _sliders.clear();
    const auto connect = [this](const fw::Ref<fw::Slider>& control, auto handler) {
        if (fw::Slider* slider = control.Get()) {
            _sliders.push_back(slider->onValueChanged.Connect(handler));
        }
    };
    for (const GameSettings::Definition& definition : GameSettings::All()) {
        const GameSetting setting = definition.setting;
        connect(settingControls[static_cast<std::size_t>(setting)].slider,
                [this, setting](float value) { Handle(setting, value); });
    }
    connect(resolutionControl.slider, [this](float value) { SetResolutionDeferred(value); });
    connect(windowedControl.slider, [this](float value) { SetWindowed(value); });
    connect(graphicsLevelControl.slider, [this](float value) { SetGraphicsLevel(value); });
}

// Also false when a parent object is inactive, whereas GetVisibility looks only at the window's
// own switch. Handlers use this one, so a hidden panel makes no slider sounds.
bool OptionsPanel::IsActiveInScene() const {
    const fw::GameObject* window = windowGO.Get();
    return window && window->IsActiveInHierarchy();
}

float OptionsPanel::SliderValue(GameSetting setting) const {
    if (const fw::Slider* slider = settingControls[static_cast<std::size_t>(setting)].slider.Get()) {
        return slider->Value();
    }
    return GameSettings::StoredOrDefault(setting, ScreenAspect());
}

IGameSessionActions* OptionsPanel::Game() const {
    return _game.Get();
}

void OptionsPanel::OnEnable() {
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { RefreshOptionsText(); });
    // Catches up with a language change that happened while the panel was disabled and not
    // listening.
    RefreshOptionsText();
}

void OptionsPanel::OnDisable() {
    _languageChanged.Disconnect();
}

// Gone with its scene while open, it must not keep the table from zooming.
void OptionsPanel::OnDestroy() {
    TableZoomLock::Release(ZoomLockHolder);
}

void OptionsPanel::OnAppPause(bool paused) {
    // Coming back from the background does not close the panel, so the player resumes the game by
    // hand. In the menu nothing happens.
    if (paused && isInGame && !GetVisibility()) {
        ToggleVisibility();
    }
}

} // namespace kestal
