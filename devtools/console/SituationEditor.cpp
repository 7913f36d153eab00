/*
 * Turns the editor's buttons into changes to one situation. OnCreate connects the buttons and
 * Initialise names the situation they act on, which can be replaced by calling it again. Storage
 * changes pass CheckForIssues first, while the recipe and clock go straight to the situation; once
 * that is gone, they do nothing.
 */
#include "devtools/console/SituationEditor.h"

#include "content/compendium/ICompendium.h"
#include "engine/SituationController.h"
#include "framework/GameLog.h"
#include "framework/ui/Button.h"
#include "framework/ui/InputField.h"

namespace kestal {

void SituationEditor::Initialise(std::shared_ptr<SituationController> situation,
                                 const ICompendium& compendium) {
    _situation = situation;
    _compendium = &compendium;
}

void SituationEditor::AddCard(const std::string& elementId) {
    ModifyStorage(elementId, 1);
}

void SituationEditor::RemoveCard(const std::string& elementId) {
    ModifyStorage(elementId, -1);
}

void SituationEditor::ChangeRecipe(const std::string& recipeId) {
    if (const auto situation = Situation())
        situation->OverrideCurrentRecipe(recipeId);
}

void SituationEditor::Forward(float seconds) {
    if (const auto situation = Situation())
        situation->ExecuteHeartbeat(seconds);
}

void SituationEditor::Back(float seconds) {
    // Back(10) runs a heartbeat of -10 seconds.
    Forward(-seconds);
}

bool SituationEditor::CheckForIssues(const std::string& elementId) const {
    // Before Initialise there is no compendium, so every id is refused here.
    if (!_compendium || !_compendium->GetElementById(elementId)) {
        fw::GameLog::Log("No Element with ID " + elementId + " found!", fw::MessageLevel::Warning);
        return true;
    }
    const auto situation = Situation();
    if (!situation || !situation->IsOngoing()) {
        fw::GameLog::Log("Can't add cards to storage for a situation unless it's ongoing",
                         fw::MessageLevel::Warning);
        return true;
    }
    return false;
}

// The buttons are set by the template before the object is created.
void SituationEditor::OnCreate() {
    // A button the template left unset is skipped. The actions capture this, so their connections
    // are kept in the editor.
    auto wire = [this](const fw::Ref<fw::Button>& button, std::function<void()> action) {
        if (fw::Button* target = button.Get())
            _connections.push_back(target->onClick.Connect(std::move(action)));
    };
    // The field is read at the click, not when the button is connected.
    wire(btnPlusOne, [this] { AddCard(InputText()); });
    wire(btnMinusOne, [this] { RemoveCard(InputText()); });
    wire(btnChangeRecipe, [this] { ChangeRecipe(InputText()); });
    wire(btnForwardTen, [this] { Forward(StepSeconds); });
    wire(btnBackTen, [this] { Back(StepSeconds); });
}

void SituationEditor::ModifyStorage(const std::string& elementId, int change) {
    if (CheckForIssues(elementId))
        return;
    // The check passes only with a live, ongoing situation, so it is not tested again.
    Situation()->ModifyStoredElementStack(elementId, change, Context(Context::ActionSource::Debug));
}

std::string SituationEditor::InputText() const {
    return input ? input->GetText() : std::string();
}

} // namespace kestal
