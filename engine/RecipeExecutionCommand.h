#pragma once

#include "content/model/Expulsion.h"
#include "content/model/Recipe.h"

#include <memory>
#include <optional>

namespace kestal {

// One recipe the conductor chose to execute. Only an additional alternative
// carries an expulsion (the cards it takes along to its new situation).
struct RecipeExecutionCommand {
    RecipeExecutionCommand(std::shared_ptr<kestal::Recipe> recipe, std::optional<kestal::Expulsion> expulsion)
        : Recipe(std::move(recipe)), Expulsion(std::move(expulsion)) {}

    std::shared_ptr<kestal::Recipe> Recipe;
    std::optional<kestal::Expulsion> Expulsion;
};

} // namespace kestal
