#pragma once

#include "engine/RecipeExecutionCommand.h"
#include "engine/RecipePrediction.h"

#include <memory>
#include <vector>

namespace kestal {

class Recipe;

// Answers a situation clock's questions about its current recipe.
class IRecipeConductor {
public:
    virtual ~IRecipeConductor() = default;

    // The recipe to continue with, or null.
    virtual std::shared_ptr<Recipe> GetLinkedRecipe(const Recipe& recipe) = 0;
    // Never empty.
    virtual std::vector<RecipeExecutionCommand>
    GetActualRecipesToExecute(const std::shared_ptr<Recipe>& recipe) = 0;
    virtual RecipePrediction GetRecipePrediction(const Recipe& currentRecipe) = 0;
};

} // namespace kestal
