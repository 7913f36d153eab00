/*
 * Runs the console panel: it turns button clicks, typed text and frame keys into calls on
 * DebugCommands, the tabletop, the host and the roll queue. Initialise must come first, since it
 * stores the services and creates the commands that the click handlers use. Typed text goes
 * through AttemptAutoCompletion, which rebuilds the suggestion list and its rows; ProcessInput
 * then moves through that same list by key. The situation editors depend on whether the console is
 * open, so they are refreshed on every toggle, on closing and on each update.
 */
#include "devtools/console/DebugTools.h"

#include "content/compendium/ICompendium.h"
#include "content/services/Config.h"
#include "devtools/console/IDebugConsoleHost.h"
#include "devtools/console/SituationEditor.h"
#include "engine/CoroutinesManager.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/ui/Button.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Text.h"
#include "saves/GameSaveManager.h"
#include "seams/ITabletopManager.h"
#include "viewkit/ResourcesManager.h"

#include <filesystem>
#include <system_error>

namespace kestal {

namespace {

// AllowsGameKey refuses these while the console is open and lets other keys through.
constexpr const char* SpeedKeys[] = {"N", "M"};

// Index 0 is save slot 1 and index 2 is slot 3. Slot 0 stays out of reach of the debug slots; the
// plain load and save buttons use it.
int SlotOf(int index) {
    return index + 1;
}

bool RightButtonPressed() {
    for (const fw::InputEvent& event : fw::Input::Events())
        if (event.type == fw::InputEventType::PointerDown && event.pointerId == -2)
            return true;
    return false;
}

// A button that is not set on the panel is passed over, so a panel may leave some out.
void SetInteractable(const fw::Ref<fw::Button>& button, bool on) {
    if (fw::Button* target = button.Get())
        target->SetInteractable(on);
}

} // namespace

bool DebugTools::Built() {
    return KESTAL_DEVTOOLS != 0;
}

void DebugTools::Initialise(const TableServices& services, Heart& heart, IDebugConsoleHost& host) {
    _services = services;
    _host = &host;
    // The commands have to exist before WireButtons, which takes a reference to them.
    _commands = std::make_unique<DebugCommands>(services, heart, host);
    ShowSuggestions(false);
    WireButtons();
    // The achievement button is shown only when the configuration's cobalt setting is on.
    if (fw::GameObject* achievement = btnTriggerAchievement ? &btnTriggerAchievement->Owner() : nullptr)
        achievement->SetActive(Config::Instance().cobalt);
    for (int index = 0; index < DebugSaveSlotCount; ++index)
        ShowSlotFile(index, CheckDebugSaveExists(index));
}

std::shared_ptr<IRollOverride> DebugTools::RollOverride() const {
    if (!Built())
        return nullptr;
    // The queue is shared, not copied: rolls queued in the console reach whoever holds this
    // pointer.
    return _rolls;
}

bool DebugTools::IsActive() const {
    return Built() && Owner().IsActiveInHierarchy();
}

void DebugTools::Toggle() {
    if (!Built())
        return;
    // This flips the object's own switch, whereas IsActive also asks its parents. Under a hidden
    // parent the console can be switched on and still not count as active.
    Owner().SetActive(!Owner().IsActiveSelf());
    UpdateSituationEditors();
}

void DebugTools::Close() {
    Owner().SetActive(false);
    UpdateSituationEditors();
}

bool DebugTools::ToggleFromSettings(bool settingsShowing, bool accessCheckPasses,
                                    const std::function<void()>& closeSettings) {
    // When any condition fails the settings stay open, because they are closed only after this
    // check.
    if (!Built() || !settingsShowing || !accessCheckPasses)
        return false;
    closeSettings();
    Toggle();
    return true;
}

bool DebugTools::ToggleKeysPressed() {
    return Built() && fw::Input::KeyHeld("Left Ctrl") &&
           (fw::Input::KeyPressed("`") || fw::Input::KeyPressed("'"));
}

bool DebugTools::HandleFrameKeys() {
    // The toggle uses up the frame, so the same key presses never reach the suggestion box as
    // well.
    if (ToggleKeysPressed()) {
        Toggle();
        return true;
    }
    return IsActive() && ProcessInput();
}

bool DebugTools::ProcessInput() {
    if (!autoCompletionBox || !autoCompletionBox->IsActiveSelf())
        return false;
    // These close the box even when the input has no focus; moving through the list below needs
    // focus. Completing an empty text is what empties the list and hides the box.
    if (RightButtonPressed() || fw::Input::KeyPressed("Escape") || fw::Input::KeyPressed("Return")) {
        AttemptAutoCompletion("");
        return true;
    }
    if (!input || !input->IsFocused() || _suggestions.empty())
        return false;
    // The selection starts at -1, meaning none, and wraps at both ends. With three suggestions,
    // Down goes from -1 to 0 and from 2 back to 0, while Up goes from -1 or 0 to 2. Tab picks the
    // first from anywhere. The check for an empty list above also keeps the remainder from
    // dividing by zero.
    const int count = static_cast<int>(_suggestions.size());
    if (fw::Input::KeyPressed("Tab"))
        _currentSuggestion = 0;
    else if (fw::Input::KeyPressed("Down"))
        _currentSuggestion = (_currentSuggestion + 1) % count;
    else if (fw::Input::KeyPressed("Up"))
        _currentSuggestion = _currentSuggestion <= 0 ? count - 1 : _currentSuggestion - 1;
    else
        return false;
    // A notified change would run the completion again for the chosen id, replacing the list and
    // losing the position in it.
    input->SetTextWithoutNotify(_suggestions[static_cast<std::size_t>(_currentSuggestion)]);
    input->MoveTextEnd();
    return true;
}

bool DebugTools::AllowsGameKey(std::string_view key) const {
    if (!IsActive())
        return true;
    for (const char* speedKey : SpeedKeys)
        if (key == speedKey)
            return false;
    return true;
}

void DebugTools::SetInput(const std::optional<std::string>& text) {
    // No text at all leaves the input as it is, while an empty string does clear it.
    if (!IsActive() || !text || !input)
        return;
    input->SetTextWithoutNotify(*text);
}

void DebugTools::AttemptAutoCompletion(const std::string& value) {
    // Before Initialise there are no commands and so no suggestions. The selection goes back to
    // none, since an old index could lie outside the new list.
    _suggestions = _commands ? _commands->CompletionsFor(value) : std::vector<std::string>{};
    _currentSuggestion = -1;
    _suggestionClicks.clear();
    if (fw::GameObject* list = autoCompletionSuggestions.Get()) {
        for (const auto& row : list->Children())
            row->Destroy();
        // Without a row maker the list shows no rows, but the suggestions are still there for the
        // keys.
        if (makeSuggestionRow) {
            for (std::size_t index = 0; index < _suggestions.size(); ++index) {
                const std::string& id = _suggestions[index];
                fw::Button* row = makeSuggestionRow(*list, static_cast<int>(index), id, IconFor(id));
                // The handler keeps its own copy of the id, because the next completion replaces
                // the list that the loop's reference points into.
                _suggestionClicks.push_back(row->onClick.Connect([this, id] {
                    if (input)
                        input->SetTextWithoutNotify(id);
                    AttemptAutoCompletion("");
                }));
            }
        }
    }
    ShowSuggestions(!_suggestions.empty());
}

void DebugTools::QueueRoll(const std::string& roll) {
    _rolls->Queue(roll);
}

bool DebugTools::CheckDebugSaveExists(int index) {
    // With an error code the check does not throw; a path that cannot be examined counts as having
    // no file.
    std::error_code ignored;
    return std::filesystem::exists(GameSaveManager::GetGameSaveLocation(SlotOf(index)), ignored);
}

void DebugTools::SaveDebugSave(int index) {
    // The save may finish after the console is gone, so the callback goes through a reference that
    // it checks before use.
    fw::Ref<DebugTools> self(this);
    Run(_services.tabletop->SaveGameAsync(
        true, SlotOf(index), false,
        [self, index](bool saved) {
            if (DebugTools* console = self.Get())
                console->ShowSlotFile(index, saved);
        },
        false));
}

void DebugTools::LoadDebugSave(int index) {
    // The file is looked for again at the click, as it may have gone since the button was switched
    // on.
    if (CheckDebugSaveExists(index))
        _services.tabletop->LoadGame(SlotOf(index));
}

void DebugTools::DeleteDebugSave(int index) {
    if (!CheckDebugSaveExists(index))
        return;
    std::error_code ignored;
    std::filesystem::remove(GameSaveManager::GetGameSaveLocation(SlotOf(index)), ignored);
    // The disk is asked again instead of assuming success, so the buttons stay on if the file
    // could not be removed.
    ShowSlotFile(index, CheckDebugSaveExists(index));
}

void DebugTools::UpdateSituationEditors() {
    if (!_services.situations)
        return;
    const bool consoleOpen = IsActive();
    // Retired situations are skipped. The others hear true only if the console and their own
    // window are both open.
    for (const auto& situation : _services.situations->GetRegisteredSituations())
        if (!situation->IsRetired())
            situation->SetEditorActive(consoleOpen && situation->IsOpen);
    SituationEditor* editor = situationEditor.Get();
    if (!editor)
        return;
    const std::shared_ptr<SituationController> open =
        consoleOpen ? _services.situations->GetOpenSituation() : nullptr;
    // This runs on every update, so the editor is set up again only when a different situation is
    // open; otherwise it would start afresh each time. The switch below likewise acts only on a
    // change.
    if (open && editor->Situation() != open)
        editor->Initialise(open, *_services.compendium);
    if (editor->Owner().IsActiveSelf() != (open != nullptr))
        editor->Owner().SetActive(open != nullptr);
}

void DebugTools::OnUpdate() {
    UpdateSituationEditors();
}

void DebugTools::WireButtons() {
    // Earlier connections are dropped first, so that wiring twice does not leave two handlers kept
    // for one button.
    _connections.clear();
    // The handlers hold a reference to the object owned by _commands, so replacing that object
    // means wiring again, as Initialise does.
    DebugCommands& commands = *_commands;
    OnClick(btnPlusOne, [this, &commands] { commands.AddCard(InputText()); });
    OnClick(btnMinusOne, [this, &commands] { commands.RemoveItem(InputText()); });
    OnClick(btnFastForward, [&commands] { commands.FastForward(); });
    OnClick(btnUpdateContent, [&commands] { commands.UpdateCompendiumContent(); });
    OnClick(btnEndGame, [this, &commands] {
        // Nothing is started when no situation was on the table. A real ending is started through
        // CoroutinesManager and not by this component's own Run.
        if (std::optional<fw::Task> ending = commands.EndGame(InputText()))
            CoroutinesManager::StartPersistentTask(std::move(*ending));
    });
    OnClick(btnLoadGame, [this] { _services.tabletop->LoadGame(0); });
    OnClick(btnSaveGame, [this] { Run(_services.tabletop->SaveGameAsync(true, 0, false, nullptr, false)); });
    OnClick(btnResetDecks, [&commands] { commands.ResetDecks(); });
    OnClick(btnNextTrack, [this] { _host->PlayNextTrack(); });
    OnClick(btnBeginSituation, [this, &commands] { commands.BeginSituation(InputText()); });
    OnClick(btnHaltVerb, [this] { _services.tabletop->HaltVerb(InputText(), 1); });
    OnClick(btnDeleteVerb, [this] { _services.tabletop->DeleteVerb(InputText(), 1); });
    OnClick(btnPurgeElement, [this] { _services.tabletop->PurgeElement(InputText(), 1); });
    OnClick(btnTriggerAchievement, [this] { _host->SetAchievement(InputText(), true); });
    OnClick(btnResetAchivement, [this] { _host->SetAchievement(InputText(), false); });
    OnClick(btnQueueRoll, [this] { QueueRoll(rollToQueue ? rollToQueue->GetText() : std::string()); });
    // The save buttons set the count, and the other two lists are matched by index. With three
    // save buttons and two load buttons, index 2 gets no load handler.
    for (int index = 0; index < static_cast<int>(saveButtons.size()); ++index) {
        OnClick(saveButtons[static_cast<std::size_t>(index)], [this, index] { SaveDebugSave(index); });
        if (static_cast<std::size_t>(index) < loadButtons.size())
            OnClick(loadButtons[static_cast<std::size_t>(index)], [this, index] { LoadDebugSave(index); });
        if (static_cast<std::size_t>(index) < delButtons.size())
            OnClick(delButtons[static_cast<std::size_t>(index)], [this, index] { DeleteDebugSave(index); });
    }
    // Each notified change to the input asks for new suggestions; texts set without notice pass
    // this by.
    if (input)
        _connections.push_back(
            input->onValueChanged.Connect([this](const std::string& text) { AttemptAutoCompletion(text); }));
    _connections.push_back(_rolls->changed.Connect([this](const std::string& queued) {
        if (rollsQueued)
            rollsQueued->SetText(queued);
    }));
}

// The connection is stored with the others so that the next wiring can drop it. An unset button
// gets no handler.
void DebugTools::OnClick(const fw::Ref<fw::Button>& button, std::function<void()> action) {
    if (fw::Button* target = button.Get())
        _connections.push_back(target->onClick.Connect(std::move(action)));
}

std::string DebugTools::InputText() const {
    // Without an input field the commands receive an empty id.
    return input ? input->GetText() : std::string();
}

void DebugTools::ShowSuggestions(bool show) {
    if (fw::GameObject* box = autoCompletionBox.Get())
        box->SetActive(show);
}

// An aspect's icon comes from the aspects' pictures, a card's from its art.
std::shared_ptr<const fw::Sprite> DebugTools::IconFor(const std::string& suggestedId) const {
    // Recipe ids also come through here and get no icon. The check comes before the look-up, whose
    // result is used below without a null test.
    if (!_services.compendium || !_services.compendium->IsKnownElement(suggestedId))
        return nullptr;
    const std::shared_ptr<Element> element = _services.compendium->GetElementById(suggestedId);
    return element->IsAspect ? ResourcesManager::GetSpriteForAspect(element->Icon())
                             : ResourcesManager::GetSpriteForElement(element->Icon());
}

void DebugTools::ShowSlotFile(int index, bool exists) {
    const auto at = static_cast<std::size_t>(index);
    // Each list is checked by itself, so a slot without a load or delete button is simply passed
    // over.
    if (at < loadButtons.size())
        SetInteractable(loadButtons[at], exists);
    if (at < delButtons.size())
        SetInteractable(delButtons[at], exists);
}

} // namespace kestal
