/*
 * Builds real situation controllers around a fake token and window. Both factory methods and
 * AddUnstarted end in CreateSituationWithStacks, which makes the three parts, records them in
 * _made and then initialises the controller. The destructor walks that record to retire what is
 * left.
 */
#include "tests/support/VerbSituations.h"

#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "framework/ui/UiRect.h"
#include "tabletop/Choreographer.h"
#include "tabletop/containers/TabletopTokenContainer.h"

namespace kestal::test {

// Members initialise in header order: character before services, which takes its raw pointer, and
// services before heart. Reordering the declarations would read them before they exist.
VerbSituations::VerbSituations(CardTable& table, const std::string& legacyId)
    : character(std::make_shared<Character>(table.compendium->GetLegacyById(legacyId))),
      services{table.compendium.get(),      character.get(),        &dice,
               table.tabletopManager.get(), table.situations.get(), table.stackManagers.get(),
               table.notifier.get()},
      heart(std::make_shared<Heart>(services)), _table(table) {
    Registry registry;
    registry.Register<Character>(character);
    table.choreographer = std::make_shared<Choreographer>(table.Table(), this);
    registry.Register<Choreographer>(table.choreographer);
}

VerbSituations::~VerbSituations() {
    // Situations that ended during the test are already retired and are skipped.
    for (const Made& made : _made)
        if (!made.controller->IsRetired())
            made.controller->Retire();
}

std::shared_ptr<SituationController> VerbSituations::CreateSituation(const SituationCreationCommand& command,
                                                                     const std::optional<std::string>&) {
    return CreateSituationWithStacks(command, {});
}

std::shared_ptr<SituationController>
VerbSituations::CreateSituationWithStacks(const SituationCreationCommand& command,
                                          const std::vector<std::shared_ptr<IElementStack>>& storedStacks) {
    const std::string verbId = command.GetBasicOrCreatedVerb()->Id();
    Made made{
        std::make_shared<SituationController>(services),
        &VerbTokenDouble::Create(_table.Table().Owner(), verbId, {}),
        std::make_shared<FakeSituationDetails>(_table.compendium, &_table.Table().GetElementStacksManager())};
    made.token->SetTokenContainer(&_table.Table(), Context(Context::ActionSource::Unknown));
    // Recorded before Initialise, so the situation is already in All() while it starts.
    _made.push_back(made);
    // Stored stacks go in first, so the window holds them by the time the controller initialises.
    if (!storedStacks.empty())
        made.window->StoreStacks(storedStacks);
    made.controller->Initialise(command, made.token->Shared(), made.window, *heart);
    return made.controller;
}

VerbSituations::Made& VerbSituations::AddUnstarted(const std::string& verbId, fw::Vec2 at) {
    CreateSituation(
        SituationCreationCommand(_table.compendium->GetVerbById(verbId), nullptr, SituationState::Unstarted),
        std::nullopt);
    // CreateSituation returns only the controller, so the token is reached through the newest
    // entry; this relies on the start having added no further situation.
    Made& made = _made.back();
    made.token->RectTransform().SetAnchoredPosition(at);
    return made;
}

} // namespace kestal::test
