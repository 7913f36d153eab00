/*
 * Lets a situation's recipe be started, stepped and queried without knowing how the countdown is
 * kept. The conductor is passed in for each step and each prediction, so an implementation need
 * not hold one, and every call can be judged on current aspects.
 */
#pragma once

#include "content/model/Recipe.h"
#include "content/model/SlotSpecification.h"
#include "engine/IRecipeConductor.h"
#include "engine/RecipePrediction.h"
#include "engine/SituationState.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal {

// The state machine and countdown of the recipe a situation runs.
class ISituationClock {
public:
    virtual ~ISituationClock() = default;

    virtual SituationState State() const = 0;
    virtual void SetState(SituationState state) = 0;
    virtual float TimeRemaining() const = 0;
    virtual float Warmup() const = 0;
    // Absent without a recipe.
    virtual std::optional<std::string> RecipeId() const = 0;
    virtual std::shared_ptr<Recipe> CurrentRecipe() const = 0;
    virtual std::vector<std::shared_ptr<SlotSpecification>> GetSlotsForCurrentRecipe() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetStartingDescription() const = 0;
    virtual std::string GetDescription() const = 0;
    // One step; returns the state it leaves.
    virtual SituationState Continue(IRecipeConductor& rc, float interval, bool waitForGreedyAnim) = 0;
    // Const, unlike Continue: asking for a prediction leaves the state and the countdown as they
    // are, so it can be repeated between steps.
    virtual RecipePrediction GetPrediction(IRecipeConductor& rc) const = 0;
    virtual void Beginning(std::shared_ptr<Recipe> withRecipe) = 0;
    virtual void Start(std::shared_ptr<Recipe> primaryRecipe) = 0;
    virtual void ResetIfComplete() = 0;
    virtual void Halt() = 0;
};

} // namespace kestal
