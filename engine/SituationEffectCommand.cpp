/*
 * Ties one recipe to the way it is to be executed, refusing a null recipe at construction because
 * the getters dereference it unchecked.
 */
#include "engine/SituationEffectCommand.h"

#include <stdexcept>

namespace kestal {

SituationEffectCommand::SituationEffectCommand(std::shared_ptr<Recipe> recipe, bool asNewSituation,
                                               std::optional<Expulsion> expulsion)
    : _recipe(std::move(recipe)), _asNewSituation(asNewSituation), _expulsion(std::move(expulsion)) {
    if (!_recipe)
        throw std::invalid_argument("A situation effect command needs a recipe");
}

} // namespace kestal
