#pragma once

#include "content/model/IVerb.h"
#include "content/model/Recipe.h"
#include "engine/SituationState.h"
#include "seams/ISituationAnchor.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

// How to create or restore a situation: its verb and/or recipe, the state to
// create it in, and what a restored one shows.
class SituationCreationCommand {
public:
    // Needs a verb or a recipe (or both), else throws std::invalid_argument.
    // The source token is only read while the situation is being created.
    SituationCreationCommand(std::shared_ptr<IVerb> verb, std::shared_ptr<kestal::Recipe> recipe,
                             SituationState situationState, ISituationAnchor* sourceToken = nullptr);

    // The verb when given, else a new transient verb made from the recipe.
    std::shared_ptr<IVerb> GetBasicOrCreatedVerb() const;

    ISituationAnchor* SourceToken;
    std::shared_ptr<IVerb> Verb;
    std::shared_ptr<kestal::Recipe> Recipe;
    SituationState State;
    std::optional<float> TimeRemaining;
    std::optional<std::string> OverrideTitle;
    std::string OverrideTitleId;
    std::string OverrideTitleType;
    int CompletionCount = -1; // negative: no count shown
};

} // namespace kestal
