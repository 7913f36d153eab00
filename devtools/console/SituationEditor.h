#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::fw {
class Button;
class InputField;
} // namespace kestal::fw

namespace kestal {

class ICompendium;
class SituationController;

// The developer's hand on one running situation: cards added to or taken
// from its storage by id, its recipe replaced, its clock moved ten seconds
// either way. The console shows it while it is open over the situation's
// open window.
class SituationEditor : public fw::Component {
public:
    static constexpr float StepSeconds = 10.0f;

    // The compendium outlives the editor; the situation is held only weakly.
    void Initialise(std::shared_ptr<SituationController> situation, const ICompendium& compendium);
    std::shared_ptr<SituationController> Situation() const { return _situation.lock(); }

    void AddCard(const std::string& elementId);
    void RemoveCard(const std::string& elementId);
    void ChangeRecipe(const std::string& recipeId);
    // One heartbeat of that many seconds; going back adds them to a running
    // countdown.
    void Forward(float seconds);
    void Back(float seconds);
    // True, logged, when the id or the situation's state refuses a change
    // of its storage.
    bool CheckForIssues(const std::string& elementId) const;

    void OnCreate() override;

    fw::Ref<fw::InputField> input;
    fw::Ref<fw::Button> btnPlusOne, btnMinusOne, btnChangeRecipe, btnForwardTen, btnBackTen;

private:
    void ModifyStorage(const std::string& elementId, int change);
    std::string InputText() const;

    std::weak_ptr<SituationController> _situation;
    const ICompendium* _compendium = nullptr;
    std::vector<fw::Connection> _connections;
};

} // namespace kestal
