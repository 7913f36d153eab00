/*
 * Searches the ways a verb's slots can be filled for one where a recipe is met, is the one shown,
 * or has another shown in its place. The public methods build a fresh SlotCombinations for the
 * verb and give it the aspects to sum, a goal to prune by and a test with the final say.
 * SurelyPreferredTo first finds the rivals without looking at cards. The object keeps references
 * to the index, the forms and the held cards, so all three must outlive it.
 */
#include "content/check/RecipeVisibility.h"

#include "content/check/RecipeRequirements.h"
#include "content/check/SlotCombinations.h"

#include <algorithm>
#include <set>

namespace kestal {

RecipeVisibility::RecipeVisibility(const ContentIndex& index, CardForms& forms,
                                   const std::vector<CardForms::FormId>& held)
    : _index(index), _forms(forms), _held(held) {}

bool RecipeVisibility::SlotsCanMeet(const Recipe& recipe, const IVerb& verb) const {
    return SlotCombinations(_forms, _held, verb)
        .Any(RecipeRequirements::AspectsRead(recipe), {&recipe.Requirements, {}},
             [&](const auto& sum) { return RecipeRequirements::MetBy(recipe, sum); });
}

bool RecipeVisibility::CanShow(const Recipe& recipe, const IVerb& verb) const {
    const auto preferred = SurelyPreferredTo(recipe);
    SlotCombinations::Goal goal{&recipe.Requirements, {}};
    for (const Recipe* other : preferred)
        goal.avoid.push_back(&other->Requirements);
    // The test repeats what the goal asks, because the walk cannot prune by requirements whose
    // threshold is an aspect id.
    return SlotCombinations(_forms, _held, verb)
        .Any(AspectsReadByAll(recipe, preferred), goal, [&](const auto& sum) {
            return RecipeRequirements::MetBy(recipe, sum) &&
                   std::none_of(preferred.begin(), preferred.end(),
                                [&](const Recipe* other) { return RecipeRequirements::MetBy(*other, sum); });
        });
}

std::vector<const Recipe*> RecipeVisibility::ShownInstead(const Recipe& recipe, const IVerb& verb) const {
    const auto preferred = SurelyPreferredTo(recipe);
    std::set<const Recipe*> shown;
    // The goal avoids nothing here: the sums that also meet a rival are the ones wanted.
    SlotCombinations(_forms, _held, verb)
        .Any(AspectsReadByAll(recipe, preferred), {&recipe.Requirements, {}}, [&](const auto& sum) {
            if (RecipeRequirements::MetBy(recipe, sum)) {
                const auto first = std::find_if(preferred.begin(), preferred.end(), [&](const Recipe* other) {
                    return RecipeRequirements::MetBy(*other, sum);
                });
                if (first != preferred.end())
                    shown.insert(*first);
            }
            // Refusing every sum keeps the walk going to its end; a yes would stop it at the first
            // rival found.
            return false;
        });
    // The set is ordered by pointer, so its order may differ between runs; filtering preferred
    // gives a stable one.
    std::vector<const Recipe*> inFileOrder;
    std::copy_if(preferred.begin(), preferred.end(), std::back_inserter(inFileOrder),
                 [&](const Recipe* other) { return shown.contains(other); });
    return inFileOrder;
}

// Craftable recipes come before every hint, and among each kind the earlier
// in file order comes first.
std::vector<const Recipe*> RecipeVisibility::SurelyPreferredTo(const Recipe& recipe) const {
    std::vector<const Recipe*> preferred;
    bool earlier = true;
    for (const Recipe* other : _index.RecipesOfVerb(recipe.ActionId.value_or(""))) {
        if (other == &recipe) {
            earlier = false;
            continue;
        }
        const bool craftable = other->Craftable && !other->HintOnly;
        const bool comesFirst =
            recipe.HintOnly ? craftable || (other->HintOnly && earlier) : craftable && earlier;
        // Leaving out a rival that may be used up, or whose world requirements may fail, makes
        // CanShow lean towards yes.
        if (comesFirst && other->HasInfiniteExecutions() && RecipeRequirements::WorldImplies(recipe, *other))
            preferred.push_back(other);
    }
    return preferred;
}

std::vector<std::string> RecipeVisibility::AspectsReadByAll(const Recipe& recipe,
                                                            const std::vector<const Recipe*>& others) {
    // A sum holds only the aspects listed, so the rivals' aspects must be in the list as well, or
    // MetBy would test a rival against levels that were never added up.
    std::vector<std::string> aspects = RecipeRequirements::AspectsRead(recipe);
    for (const Recipe* other : others)
        for (std::string& aspect : RecipeRequirements::AspectsRead(*other))
            if (std::find(aspects.begin(), aspects.end(), aspect) == aspects.end())
                aspects.push_back(std::move(aspect));
    return aspects;
}

} // namespace kestal
