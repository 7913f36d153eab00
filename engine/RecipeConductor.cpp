/*
 * Answers three questions about a recipe against one stored set of aspects: what to execute now,
 * what to run after it, and what to show beforehand. Execution and linking both look a candidate
 * up, check its requirements and exhaustion, and roll against its chance, but execution rolls
 * first and linking last, if at all. Linking stops at the first success, while execution goes on
 * collecting additional recipes until one replaces the whole list. Prediction shares the lookup
 * and the checks but reads the plain chance.
 */
#include "engine/RecipeConductor.h"

#include "engine/ChallengeArbiter.h"
#include "framework/GameLog.h"

#include <stdexcept>

namespace kestal {
namespace {

void LogDecision(const std::string& message) {
    fw::GameLog::Log(message, fw::MessageLevel::Info);
}

} // namespace

RecipeConductor::RecipeConductor(const ICompendium& compendium, AspectsInContext aspectsInContext,
                                 IDice& dice, const IGameEntityStorage& character)
    : _compendium(compendium), _aspectsToConsider(std::move(aspectsInContext)), _dice(dice),
      _currentCharacter(character) {}

std::shared_ptr<Recipe> RecipeConductor::FindRecipe(const std::string& id) const {
    // Turning the exception into null lets one bad id in the content cost a single candidate
    // instead of ending the whole decision.
    try {
        return _compendium.GetRecipeById(id);
    } catch (const std::runtime_error&) {
        return nullptr; // the compendium refuses unknown ids; here they are skipped
    }
}

int RecipeConductor::ArbitratedChance(const LinkedRecipeDetails& link) const {
    return ChallengeArbiter(_aspectsToConsider, link).GetArbitratedChance();
}

// Used by the prediction only; the other two methods test the same conditions one by one so that
// each can log its own reason.
bool RecipeConductor::Qualifies(const Recipe& candidate) const {
    return candidate.RequirementsSatisfiedBy(_aspectsToConsider) &&
           !_currentCharacter.HasExhaustedRecipe(candidate);
}

std::vector<RecipeExecutionCommand>
RecipeConductor::GetActualRecipesToExecute(const std::shared_ptr<Recipe>& recipe) {
    return RecipesToExecute(recipe, 0);
}

std::vector<RecipeExecutionCommand> RecipeConductor::RecipesToExecute(const std::shared_ptr<Recipe>& recipe,
                                                                      int depth) {
    // The recipe itself comes first and carries no expulsion, which is why the result is never
    // empty.
    std::vector<RecipeExecutionCommand> commands{RecipeExecutionCommand(recipe, std::nullopt)};
    // This ends the recursion when recipes replace each other in a loop, such as A by B and B by
    // A. At the limit the recipe runs alone and its own alternatives are not tried.
    if (depth >= MaxAlternativeDepth) {
        fw::GameLog::Log(recipe->Id + " says: alternative recipes replaced each other more than " +
                             std::to_string(MaxAlternativeDepth) + " times; executing " + recipe->Id,
                         fw::MessageLevel::Error);
        return commands;
    }

    for (const auto& alternative : recipe->AlternativeRecipes) {
        // One roll is spent on each alternative reached, even one that turns out to be unknown or
        // exhausted. Moving it below the checks would shift which result every later alternative
        // gets.
        const int roll = _dice.Rolld100(recipe.get());
        const int chance = ArbitratedChance(alternative);
        // Equality succeeds: chance 30 passes on a roll of 30 and fails on 31. As rolls run from 1
        // to 100, chance 0 never passes and 100 always does.
        if (chance < roll) {
            LogDecision(recipe->Id + " says: Dice result " + std::to_string(roll) + ", against chance " +
                        std::to_string(chance) + " for alternative recipe " + alternative.Id() +
                        "; will try to execute next alternative recipe");
            continue;
        }

        auto candidate = FindRecipe(alternative.Id());
        if (!candidate) {
            LogDecision(recipe->Id + " says: Tried to use a nonexistent alternative recipe with id " +
                        alternative.Id());
            continue;
        }
        if (!candidate->RequirementsSatisfiedBy(_aspectsToConsider)) {
            LogDecision(recipe->Id + " says: couldn't satisfy requirements for " + alternative.Id());
            continue;
        }
        if (_currentCharacter.HasExhaustedRecipe(*candidate)) {
            LogDecision(recipe->Id + " says: already exhausted " + alternative.Id());
            continue;
        }

        // A replacement discards everything gathered so far, including this recipe and additional
        // ones found earlier, and the remaining alternatives are not rolled. Only the candidate's
        // own list, worked out the same way, is returned.
        if (!alternative.Additional()) {
            auto replaced = RecipesToExecute(candidate, depth + 1);
            std::string returned;
            for (const auto& command : replaced)
                returned += command.Recipe->Id + "; ";
            LogDecision(recipe->Id + " says: reached the bottom of the execution list: returning " +
                        returned);
            return replaced;
        }

        commands.emplace_back(candidate, alternative.GetExpulsion());
        LogDecision(recipe->Id + " says: Found additional recipe with dice result " + std::to_string(roll) +
                    ", against chance " + std::to_string(chance) + alternative.Id() +
                    " to execute - adding it to execution list and looking for more");
    }
    return commands;
}

std::shared_ptr<Recipe> RecipeConductor::GetLinkedRecipe(const Recipe& recipe) {
    if (recipe.LinkedRecipes.empty())
        return nullptr;

    for (const auto& link : recipe.LinkedRecipes) {
        // Checked when the link is reached, so an earlier link that succeeds returns before a
        // later additional one can throw.
        if (link.Additional())
            throw std::runtime_error(
                link.Id() + " is marked as an additional linked recipe, but we haven't worked out what to "
                            "do with additional linked recipes yet");

        auto candidate = FindRecipe(link.Id());
        if (!candidate) {
            LogDecision(recipe.Id + " says: Tried to link to a nonexistent recipe with id " + link.Id());
            continue;
        }
        if (!candidate->RequirementsSatisfiedBy(_aspectsToConsider)) {
            LogDecision(recipe.Id + " says: Couldn't satisfy requirements for " + link.Id() +
                        " so won't link to it.");
            continue;
        }
        if (_currentCharacter.HasExhaustedRecipe(*candidate)) {
            LogDecision(recipe.Id + " says: " + link.Id() + " has been exhausted, so won't execute");
            continue;
        }
        // The plain chance is tested here, so such a link uses up no roll and its challenges are
        // not consulted.
        if (link.Chance() >= 100) {
            LogDecision(recipe.Id + " says: " + link.Id() +
                        " is a suitable linked recipe with chance >=100! Executing it next.");
            return candidate;
        }

        // Only links that passed every check get this far, so unsuitable ones spend no roll.
        const int roll = _dice.Rolld100(&recipe);
        const int chance = ArbitratedChance(link);
        if (chance >= roll) {
            LogDecision(recipe.Id + " says: " + link.Id() + " is a suitable linked recipe with dice result " +
                        std::to_string(roll) + ", against chance " + std::to_string(chance) +
                        ". Executing it next.");
            return candidate;
        }
        LogDecision(recipe.Id + " says: Dice result " + std::to_string(roll) + ", against chance " +
                    std::to_string(chance) + " for linked recipe " + link.Id() +
                    "; will try to execute next linked recipe");
    }

    LogDecision(recipe.Id + " says: No suitable linked recipe found");
    return nullptr;
}

// Starts from the current recipe's own texts and overwrites them only if an alternative is sure to
// replace it.
RecipePrediction RecipeConductor::GetRecipePrediction(const Recipe& currentRecipe) {
    RecipePrediction prediction;
    prediction.Title = currentRecipe.Label;
    prediction.DescriptiveText = currentRecipe.StartDescription;
    prediction.SignalEndingFlavour = currentRecipe.SignalEndingFlavour;

    for (const auto& alternative : currentRecipe.AlternativeRecipes) {
        auto candidate = FindRecipe(alternative.Id());
        if (!candidate) {
            prediction.Title = "Recipe predictor couldn't find recipe with id " + alternative.Id();
            break;
        }
        // Additional alternatives run beside the recipe rather than in its place, so they do not
        // alter what is shown.
        if (!Qualifies(*candidate) || alternative.Additional())
            continue;
        // The first certain replacement wins, and its own alternatives are not followed any
        // further.
        if (alternative.Chance() >= 100) {
            prediction.Title = candidate->Label;
            prediction.DescriptiveText = candidate->StartDescription;
            prediction.BurnImage = candidate->BurnImage.value_or("");
            prediction.SignalEndingFlavour = candidate->SignalEndingFlavour;
            break;
        }
        if (!candidate->StartDescription.empty() && candidate->Description.empty())
            fw::GameLog::Log(
                "Recipe " + alternative.Id() + " should not be listed as an alternative recipe for " +
                    currentRecipe.Id +
                    " since it has a chance of failure, a start description and no final description",
                fw::MessageLevel::Warning);
    }
    return prediction;
}

} // namespace kestal
