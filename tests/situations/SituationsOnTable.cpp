/*
 * Puts verb situations on a card table for tests. The constructor builds the table, a character
 * from the first legacy and a set of raw service pointers that the heart and the controllers
 * share. Add ties a token, a window and a controller together, Advance moves time through the
 * heart, and the destructor retires the controllers.
 */
#include "tests/situations/SituationsOnTable.h"

#include "content/language/TimeStrings.h"
#include "content/services/Registry.h"
#include "engine/SituationCreationCommand.h"
#include "framework/ui/UiRect.h"
#include "situations/token/SituationToken.h"
#include "situations/token/SituationTokenTemplate.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/TokenEffectTemplates.h"

#include <gtest/gtest.h>

namespace kestal::test {

namespace {

std::shared_ptr<Legacy> FirstLegacy(const Compendium& content) {
    const auto legacies = content.GetAllLegacies();
    return legacies.empty() ? nullptr : legacies.front();
}

} // namespace

// Members are initialised in the order the header declares them: services takes raw pointers out
// of table and character, and heart is built from services. Declaring table or character below
// services would read them before they exist.
SituationsOnTable::SituationsOnTable(std::shared_ptr<Compendium> content, const std::string& culture)
    : table(std::move(content), culture),
      character(std::make_shared<Character>(FirstLegacy(*table.compendium))),
      services{table.compendium.get(),      character.get(),        &dice,
               table.tabletopManager.get(), table.situations.get(), table.stackManagers.get(),
               table.notifier.get()},
      heart(std::make_shared<Heart>(services)) {
    Registry().Register<Character>(character);
    // The table loads its culture without a language change, so the time
    // texts an earlier test cached would stay in its culture.
    TimeStrings::ResetForTests();
    SituationTokenTemplate::Register();
    TokenEffectTemplates::Register();
}

// Runs before the members are destroyed, so the heart, table and services still exist while the
// controllers retire.
SituationsOnTable::~SituationsOnTable() {
    for (const Situation& situation : situations)
        situation.controller->Retire();
}

std::shared_ptr<FakeSituationDetails> SituationsOnTable::NewWindow() const {
    return std::make_shared<FakeSituationDetails>(table.compendium, &table.Table().GetElementStacksManager());
}

SituationsOnTable::Situation& SituationsOnTable::Add(const std::string& verbId, fw::Vec2 at,
                                                     SituationState state, const std::string& recipeId,
                                                     std::shared_ptr<FakeSituationDetails> window) {
    const std::shared_ptr<IVerb> verb = table.compendium->GetVerbById(verbId);
    // An empty id means no recipe, so the creation command gets a null one.
    const std::shared_ptr<Recipe> recipe =
        recipeId.empty() ? nullptr : table.compendium->GetRecipeById(recipeId);
    Situation situation;
    situation.token = PrefabFactory::CreateToken<SituationToken>(table.Table().Owner());
    EXPECT_NE(situation.token, nullptr);
    situation.token->RectTransform().SetAnchoredPosition(at);
    situation.token->lastTablePos = at;
    situation.window = window ? std::move(window) : NewWindow();
    situation.controller = std::make_shared<SituationController>(services);
    situation.controller->Initialise(SituationCreationCommand(verb, recipe, state), situation.token->Shared(),
                                     situation.window, *heart);
    // The deque stores a copy that shares the same controller and window. Its push_back leaves
    // references to earlier elements valid, so callers can keep what Add returned.
    situations.push_back(situation);
    return situations.back();
}

void SituationsOnTable::Advance(float seconds) {
    heart->AdvanceTime(seconds);
}

} // namespace kestal::test
