#pragma once

#include "content/compendium/ICompendium.h"
#include "content/compendium/IGameEntityStorage.h"
#include "content/model/AspectsInContext.h"
#include "engine/IDice.h"
#include "engine/IRecipeConductor.h"

namespace kestal {

// Decides, over one snapshot of the aspects in context, which recipes execute,
// which one follows, and what to predict. Made afresh for every beat and every
// prediction; everything it is given must outlive it.
class RecipeConductor : public IRecipeConductor {
public:
    // Alternatives that keep replacing the recipe (a chain, or a loop in the
    // content) are followed at most this deep.
    static constexpr int MaxAlternativeDepth = 64;

    RecipeConductor(const ICompendium& compendium, AspectsInContext aspectsInContext, IDice& dice,
                    const IGameEntityStorage& character);

    // Throws std::runtime_error for a link marked additional, or a challenge
    // with an unknown convention.
    std::shared_ptr<Recipe> GetLinkedRecipe(const Recipe& recipe) override;
    // Every alternative rolls first, whatever its chance or requirements.
    std::vector<RecipeExecutionCommand>
    GetActualRecipesToExecute(const std::shared_ptr<Recipe>& recipe) override;
    // Never rolls and ignores challenges.
    RecipePrediction GetRecipePrediction(const Recipe& currentRecipe) override;

private:
    std::vector<RecipeExecutionCommand> RecipesToExecute(const std::shared_ptr<Recipe>& recipe, int depth);
    // Requirements met and not exhausted.
    bool Qualifies(const Recipe& candidate) const;
    // Null for an unknown id.
    std::shared_ptr<Recipe> FindRecipe(const std::string& id) const;
    int ArbitratedChance(const LinkedRecipeDetails& link) const;

    const ICompendium& _compendium;
    AspectsInContext _aspectsToConsider;
    IDice& _dice;
    const IGameEntityStorage& _currentCharacter;
};

} // namespace kestal
