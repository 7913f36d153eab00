#pragma once

#include "engine/ISituationClock.h"
#include "engine/ISituationSubscriber.h"

namespace kestal {

// One situation's clock. A started recipe begins on the next Continue, counts
// down on later ones, executes on the first that finds its time at or below
// zero (or, while a greedy card is flying in, below -5 s), and links on or
// completes on the Continue after that.
class SituationClock : public ISituationClock {
public:
    static constexpr const char* NO_RECIPE_TEXT = "no recipe just now";
    // How far below zero a clock waits for a greedy card in flight.
    static constexpr float GreedyWaitLimit = -5.0f;

    // Unstarted, no recipe, no time. The subscriber must outlive the clock.
    explicit SituationClock(ISituationSubscriber* subscriber);
    // Restores exactly these values, with no callback; no time counts as 0.
    SituationClock(std::optional<float> timeRemaining, SituationState state,
                   std::shared_ptr<Recipe> withPrimaryRecipe, ISituationSubscriber* subscriber);

    SituationState State() const override { return _state; }
    void SetState(SituationState state) override { _state = state; }
    float TimeRemaining() const override { return _timeRemaining; }
    float Warmup() const override;
    std::optional<std::string> RecipeId() const override;
    std::shared_ptr<Recipe> CurrentRecipe() const override { return _currentPrimaryRecipe; }
    std::vector<std::shared_ptr<SlotSpecification>> GetSlotsForCurrentRecipe() const override;
    std::string GetTitle() const override;
    std::string GetStartingDescription() const override;
    std::string GetDescription() const override;
    // An active state without a recipe (restored from a broken save) does nothing.
    SituationState Continue(IRecipeConductor& rc, float interval, bool waitForGreedyAnim) override;
    // Without a recipe: a prediction titled "no recipe just now".
    RecipePrediction GetPrediction(IRecipeConductor& rc) const override;
    void Beginning(std::shared_ptr<Recipe> withRecipe) override;
    void Start(std::shared_ptr<Recipe> primaryRecipe) override;
    void ResetIfComplete() override;
    void Halt() override;

private:
    void RequireExecution(IRecipeConductor& rc);
    void End(IRecipeConductor& rc);
    void Complete();

    SituationState _state = SituationState::Unstarted;
    std::shared_ptr<Recipe> _currentPrimaryRecipe;
    float _timeRemaining = 0;
    ISituationSubscriber* _subscriber;
};

} // namespace kestal
