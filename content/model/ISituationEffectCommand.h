/*
 * Declares the abstract view of a recipe about to run: its texts, the recipe itself, and its
 * element and deck effects. Only the expulsion can be set through it.
 */
#pragma once

#include "content/model/Expulsion.h"
#include "content/util/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

// A forward declaration is enough because only a shared_ptr to Recipe is named here.
class Recipe;

// One recipe to execute, as the effect executor and the compendium see it.
class ISituationEffectCommand {
public:
    virtual ~ISituationEffectCommand() = default;

    virtual const std::string& Title() const = 0;
    virtual const std::string& Description() const = 0;
    virtual std::shared_ptr<Recipe> GetRecipe() const = 0;
    virtual const OrderedMap<std::string>& GetElementChanges() const = 0;
    virtual bool AsNewSituation() const = 0;
    virtual const std::optional<Expulsion>& GetExpulsion() const = 0;
    virtual void SetExpulsion(std::optional<Expulsion> expulsion) = 0;
    virtual const OrderedMap<int>& GetDeckEffects() const = 0;
};

} // namespace kestal
