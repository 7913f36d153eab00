#pragma once

#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "tests/support/HeadlessTable.h"

#include <memory>
#include <string>

namespace kestal::test {

// A situation of the recipe's verb running on the table with that much time
// left, as a loaded save brings one back.
inline std::shared_ptr<SituationController> RunningSituation(HeadlessTable& table,
                                                             const std::string& recipeId, float secondsLeft,
                                                             SituationState state = SituationState::Ongoing) {
    const auto recipe = table.compendium->GetRecipeById(recipeId);
    SituationCreationCommand command(table.compendium->GetVerbById(recipe->ActionId.value_or("")), recipe,
                                     state);
    command.TimeRemaining = secondsLeft;
    table.factory->CreateSituation(command, std::nullopt);
    return table.factory->Made().back().controller;
}

} // namespace kestal::test
