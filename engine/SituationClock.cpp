/*
 * Takes one situation's recipe through beginning, countdown, execution and what follows, one step
 * for each Continue call, and leaves the work on cards and displays to the subscriber's callbacks.
 * The conductor passed in decides which recipes run and which one is linked, while the clock holds
 * the state, the recipe and the time left. These are set before the callback that announces them,
 * so a subscriber that asks the clock sees the new values.
 */
#include "engine/SituationClock.h"

#include "engine/SituationEffectCommand.h"
#include "engine/SoundEffects.h"
#include "seams/Notification.h"

namespace kestal {

SituationClock::SituationClock(ISituationSubscriber* subscriber) : _subscriber(subscriber) {}

SituationClock::SituationClock(std::optional<float> timeRemaining, SituationState state,
                               std::shared_ptr<Recipe> withPrimaryRecipe, ISituationSubscriber* subscriber)
    : _state(state), _currentPrimaryRecipe(std::move(withPrimaryRecipe)),
      _timeRemaining(timeRemaining.value_or(0)), _subscriber(subscriber) {}

float SituationClock::Warmup() const {
    return _currentPrimaryRecipe ? static_cast<float>(_currentPrimaryRecipe->Warmup) : 0.0f;
}

std::optional<std::string> SituationClock::RecipeId() const {
    if (!_currentPrimaryRecipe)
        return std::nullopt;
    return _currentPrimaryRecipe->Id;
}

std::vector<std::shared_ptr<SlotSpecification>> SituationClock::GetSlotsForCurrentRecipe() const {
    return _currentPrimaryRecipe ? _currentPrimaryRecipe->SlotSpecifications
                                 : std::vector<std::shared_ptr<SlotSpecification>>{};
}

std::string SituationClock::GetTitle() const {
    return _currentPrimaryRecipe ? _currentPrimaryRecipe->Label : NO_RECIPE_TEXT;
}

std::string SituationClock::GetStartingDescription() const {
    return _currentPrimaryRecipe ? _currentPrimaryRecipe->StartDescription : NO_RECIPE_TEXT;
}

std::string SituationClock::GetDescription() const {
    return _currentPrimaryRecipe ? _currentPrimaryRecipe->Description : NO_RECIPE_TEXT;
}

SituationState SituationClock::Continue(IRecipeConductor& rc, float interval, bool waitForGreedyAnim) {
    if (!_currentPrimaryRecipe)
        return _state;
    switch (_state) {
    case SituationState::FreshlyStarted:
        Beginning(_currentPrimaryRecipe);
        break;
    case SituationState::Ongoing:
        // With a warmup of 10 and an interval of 1, the first Continue begins the recipe, ten more
        // bring the time to 0, the 12th executes and the 13th ends it. While a greedy card is in
        // flight the count runs on to -6, as -5 is not yet below the limit.
        if (_timeRemaining <= 0 && (_timeRemaining < GreedyWaitLimit || !waitForGreedyAnim)) {
            RequireExecution(rc);
        } else {
            _timeRemaining -= interval;
            _subscriber->SituationOngoing();
        }
        break;
    case SituationState::RequiringExecution:
        End(rc);
        break;
    case SituationState::Unstarted:
    case SituationState::Complete:
        break;
    }
    return _state;
}

void SituationClock::RequireExecution(IRecipeConductor& rc) {
    _state = SituationState::RequiringExecution;
    const auto commands = rc.GetActualRecipesToExecute(_currentPrimaryRecipe);
    // Replaced before the loop, because the loop compares verbs with the recipe that actually
    // runs: the replacement itself then stays in this situation, and a command with another
    // ActionId goes to a new one.
    if (commands.front().Recipe->Id != _currentPrimaryRecipe->Id)
        _currentPrimaryRecipe = commands.front().Recipe;

    for (const auto& command : commands) {
        const bool asNewSituation = command.Recipe->ActionId != _currentPrimaryRecipe->ActionId;
        _subscriber->SituationExecutingRecipe(
            SituationEffectCommand(command.Recipe, asNewSituation, command.Expulsion));
    }
}

void SituationClock::End(IRecipeConductor& rc) {
    auto next = rc.GetLinkedRecipe(*_currentPrimaryRecipe);
    if (!next) {
        Complete();
        return;
    }

    // Built before the recipe is replaced below, so the text is that of the recipe that has just
    // finished.
    Notification notification(_currentPrimaryRecipe->Label, _currentPrimaryRecipe->Description);
    notification.SetId(_currentPrimaryRecipe->Id);
    notification.SetTypeId("Recipe");
    notification.SetTypeNote("description");
    _subscriber->ReceiveAndRefineTextNotification(notification);

    _currentPrimaryRecipe = next;
    _timeRemaining = static_cast<float>(next->Warmup);
    if (next->Warmup > 0)
        SoundEffects::Play(next->SignalImportantLoop ? "SituationLoopImportant" : "SituationLoop");
    Beginning(next);
}

// The recipe is kept, since the controller reads its title, aspects and portal effect during
// SituationComplete.
void SituationClock::Complete() {
    _state = SituationState::Complete;
    _subscriber->SituationComplete();
    SoundEffects::Play("SituationComplete");
}

RecipePrediction SituationClock::GetPrediction(IRecipeConductor& rc) const {
    if (!_currentPrimaryRecipe) {
        RecipePrediction none;
        none.Title = NO_RECIPE_TEXT;
        return none;
    }
    return rc.GetRecipePrediction(*_currentPrimaryRecipe);
}

void SituationClock::Beginning(std::shared_ptr<Recipe> withRecipe) {
    _state = SituationState::Ongoing;
    _subscriber->SituationBeginning(std::move(withRecipe));
}

void SituationClock::Start(std::shared_ptr<Recipe> primaryRecipe) {
    _currentPrimaryRecipe = std::move(primaryRecipe);
    _timeRemaining = Warmup();
    _state = SituationState::FreshlyStarted;
}

void SituationClock::ResetIfComplete() {
    if (_state != SituationState::Complete)
        return;
    _currentPrimaryRecipe.reset();
    _timeRemaining = 0;
    // Must be set before the callback: the controller's ResetSituation calls ResetIfComplete
    // again, and this state is what stops the recursion.
    _state = SituationState::Unstarted;
    _subscriber->ResetSituation();
}

// Skips what is left of the countdown, execution and links; an unstarted or completed clock gets
// no callback.
void SituationClock::Halt() {
    if (_state != SituationState::Unstarted && _state != SituationState::Complete)
        Complete();
}

} // namespace kestal
