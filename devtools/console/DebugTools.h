#pragma once

#include "devtools/console/DebugCommands.h"
#include "devtools/console/RollQueue.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "game/IDebugConsole.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {
class Button;
class GameObject;
class InputField;
class Sprite;
class Text;
} // namespace kestal::fw

namespace kestal {

class IDebugConsoleHost;
class IRollOverride;
class SituationEditor;

// The developer console: a hidden panel of the game scene with one input
// for ids, completed from the element and recipe ids as it is typed, the
// buttons of the console's commands, the roll queue and the numbered debug
// save slots. Its object is switched on and off to open and close it; the
// game scene's key handling gives it each frame's keys first while it is
// open (HandleFrameKeys) and asks it which game keys still apply.
//
// Debug slots are named by number only, never by a path, and are saved
// through the game's own save in that slot, which mirrors slot 0 alone to
// the cloud. In a build without the developer tools it never opens and
// hands the dice no roll override.
class DebugTools : public fw::Component, public IDebugConsole {
public:
    static constexpr int DebugSaveSlotCount = 3;

    // Whether the developer tools are built into the game at all.
    static bool Built();

    // Wires the commands and the buttons; the three outlive the console.
    // Load and delete buttons start switched off for slots without a file.
    void Initialise(const TableServices& services, Heart& heart, IDebugConsoleHost& host);

    // What the game scene gives its dice: the roll queue, or null in a
    // build without the developer tools.
    std::shared_ptr<IRollOverride> RollOverride() const;
    RollQueue& Rolls() { return *_rolls; }
    DebugCommands& Commands() { return *_commands; }

    bool IsActive() const;
    void Toggle();
    void Close() override;
    // The settings panel's way in: only while settings show and their access
    // check passes; the settings close and the console toggles. True when
    // it toggled.
    bool ToggleFromSettings(bool settingsShowing, bool accessCheckPasses,
                            const std::function<void()>& closeSettings) override;

    // Left Control held with backquote or quote pressed this frame.
    static bool ToggleKeysPressed();
    // This frame's keys, before the game's own hotkeys see them: the toggle
    // combination, then (while open) the suggestion keys. True when the
    // keys were used here.
    bool HandleFrameKeys() override;
    // The suggestion box's keys; true when the key was consumed.
    bool ProcessInput();
    // Whether a game hotkey still works while the console is open: the speed
    // keys do not.
    bool AllowsGameKey(std::string_view key) const override;

    // A card or a verb token clicked: its id into the input, without
    // suggestions, and only while the console is open.
    void SetInput(const std::optional<std::string>& text) override;
    // Suggestions for the text, or none (the box hidden) for an empty one.
    void AttemptAutoCompletion(const std::string& value);
    std::vector<std::string> Suggestions() const { return _suggestions; }
    int CurrentSuggestion() const { return _currentSuggestion; }

    void QueueRoll(const std::string& roll);

    // Slot index i is save slot i + 1.
    static bool CheckDebugSaveExists(int index);
    void SaveDebugSave(int index);
    void LoadDebugSave(int index);
    void DeleteDebugSave(int index);

    // The situation editor shows, over the situation whose window is open,
    // only while the console is open too; each situation hears whether its
    // editor is on.
    void UpdateSituationEditors();

    void OnUpdate() override;

    // The panel's parts, set by its template.
    fw::Ref<fw::InputField> input;
    fw::Ref<fw::GameObject> autoCompletionBox;
    fw::Ref<fw::GameObject> autoCompletionSuggestions;
    // Makes one suggestion row in the list, with the element's icon (null
    // for a recipe).
    std::function<fw::Button*(fw::GameObject& list, int index, const std::string& suggestedId,
                              std::shared_ptr<const fw::Sprite> icon)>
        makeSuggestionRow;
    fw::Ref<fw::InputField> rollToQueue;
    fw::Ref<fw::Text> rollsQueued;
    fw::Ref<fw::Button> btnPlusOne, btnMinusOne, btnBeginSituation, btnHaltVerb, btnDeleteVerb,
        btnPurgeElement, btnTriggerAchievement, btnResetAchivement, btnFastForward, btnNextTrack,
        btnUpdateContent, btnEndGame, btnLoadGame, btnSaveGame, btnResetDecks, btnQueueRoll;
    std::vector<fw::Ref<fw::Button>> saveButtons, loadButtons, delButtons;
    fw::Ref<SituationEditor> situationEditor;

private:
    void WireButtons();
    void OnClick(const fw::Ref<fw::Button>& button, std::function<void()> action);
    std::string InputText() const;
    void ShowSuggestions(bool show);
    std::shared_ptr<const fw::Sprite> IconFor(const std::string& suggestedId) const;
    void ShowSlotFile(int index, bool exists);

    std::shared_ptr<RollQueue> _rolls = std::make_shared<RollQueue>();
    std::unique_ptr<DebugCommands> _commands;
    TableServices _services;
    IDebugConsoleHost* _host = nullptr;
    std::vector<std::string> _suggestions;
    int _currentSuggestion = -1;
    std::vector<fw::Connection> _connections;
    std::vector<fw::Connection> _suggestionClicks;
};

} // namespace kestal
