/*
 * Callbacks through which a situation hears that its recipe begins, runs, executes, completes,
 * resets or halts.
 */
#pragma once

#include "content/model/ISituationEffectCommand.h"
#include "content/model/Recipe.h"
#include "seams/INotification.h"

#include <memory>

namespace kestal {

// What a situation's clock tells its situation, transition by transition.
class ISituationSubscriber {
public:
    virtual ~ISituationSubscriber() = default;

    virtual void SituationBeginning(std::shared_ptr<Recipe> withRecipe) = 0;
    virtual void SituationOngoing() = 0;
    // The command is lent by reference; a subscriber that needs it after the call has to copy what
    // it uses.
    virtual void SituationExecutingRecipe(const ISituationEffectCommand& command) = 0;
    virtual void SituationComplete() = 0;
    virtual void ResetSituation() = 0;
    virtual void Halt() = 0;
    virtual void ReceiveAndRefineTextNotification(const INotification& notification) = 0;
};

} // namespace kestal
