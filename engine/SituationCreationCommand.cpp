/*
 * Holds what a new or restored situation starts from, and can supply a verb even when only a
 * recipe was given.
 */
#include "engine/SituationCreationCommand.h"

#include "content/model/CreatedVerb.h"

#include <stdexcept>

namespace kestal {

SituationCreationCommand::SituationCreationCommand(std::shared_ptr<IVerb> verb,
                                                   std::shared_ptr<kestal::Recipe> recipe,
                                                   SituationState situationState,
                                                   ISituationAnchor* sourceToken)
    : SourceToken(sourceToken), Verb(std::move(verb)), Recipe(std::move(recipe)), State(situationState) {
    if (!Verb && !Recipe)
        throw std::invalid_argument("Must specify either a recipe or a verb (or both");
}

std::shared_ptr<IVerb> SituationCreationCommand::GetBasicOrCreatedVerb() const {
    if (Verb)
        return Verb;
    // Without a verb the constructor's check has required a recipe, so Recipe can be dereferenced
    // here. A recipe with no ActionId passes an empty string.
    return std::make_shared<CreatedVerb>(Recipe->ActionId.value_or(""), Recipe->Label, Recipe->Description);
}

} // namespace kestal
