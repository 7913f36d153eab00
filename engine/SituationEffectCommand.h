#pragma once

#include "content/model/ISituationEffectCommand.h"
#include "content/model/Recipe.h"

namespace kestal {

// One recipe to execute, in this situation or (AsNewSituation) in a new one
// that takes the expelled cards along.
class SituationEffectCommand : public ISituationEffectCommand {
public:
    // Recipe must not be null.
    SituationEffectCommand(std::shared_ptr<Recipe> recipe, bool asNewSituation,
                           std::optional<Expulsion> expulsion);

    const std::string& Title() const override { return _title; }
    const std::string& Description() const override { return _recipe->Description; }
    std::shared_ptr<Recipe> GetRecipe() const override { return _recipe; }
    // The recipe's own map, not a copy.
    const OrderedMap<std::string>& GetElementChanges() const override { return _recipe->Effects; }
    bool AsNewSituation() const override { return _asNewSituation; }
    const std::optional<Expulsion>& GetExpulsion() const override { return _expulsion; }
    void SetExpulsion(std::optional<Expulsion> expulsion) override { _expulsion = std::move(expulsion); }
    const OrderedMap<int>& GetDeckEffects() const override { return _recipe->DeckEffects; }

private:
    std::string _title = "default title";
    std::shared_ptr<Recipe> _recipe;
    bool _asNewSituation;
    std::optional<Expulsion> _expulsion;
};

} // namespace kestal
