/*
 * Answers questions about requirement maps, where an aspect id leads to a threshold that is either
 * a number or the id of another aspect. The test against actual levels is left to
 * Recipe::CheckRequirementsSatisfiedForContext; the rest reasons about the thresholds alone.
 * WorldImplies compares two recipes entry by entry through MapImplies and ThresholdImplies, and
 * says no where it cannot prove the implication. CanEverHold leans the other way and says yes in
 * doubt.
 */
#include "content/check/RecipeRequirements.h"

#include "content/util/NumberParsing.h"

#include <algorithm>

namespace kestal {
namespace {

// One threshold implies another when it asks for at least as much of the
// aspect, or allows at most as little.
bool ThresholdImplies(std::string_view strict, std::string_view loose) {
    // Equal text is the one way a threshold that names an aspect can be implied, since its level
    // is unknown here.
    if (strict == loose)
        return true;
    const auto strictNumber = ParseIntAllowingBlanks(strict);
    const auto looseNumber = ParseIntAllowingBlanks(loose);
    if (!strictNumber || !looseNumber)
        return false;
    if (*looseNumber >= 0)
        return *looseNumber == 0 || *strictNumber >= *looseNumber;
    // Both are ceilings here: -1 (a level below 1) implies -3 (below 3) because -1 >= -3, but -3
    // does not imply -1. A strict threshold of 0 or more sets no ceiling, so it implies none.
    return *strictNumber < 0 && *strictNumber >= *looseNumber;
}

bool MapImplies(const OrderedMap<std::string>& strict, const std::string& aspect,
                const std::string& threshold) {
    if (ParseIntAllowingBlanks(threshold) == 0)
        return true; // asks for nothing
    // An aspect the strict map leaves out may have any level, so not even a ceiling on it follows.
    const std::string* given = strict.Find(aspect);
    return given && ThresholdImplies(*given, threshold);
}

} // namespace

std::vector<std::string> RecipeRequirements::AspectsRead(const Recipe& recipe) {
    std::vector<std::string> aspects;
    const auto add = [&](const std::string& id) {
        if (std::find(aspects.begin(), aspects.end(), id) == aspects.end())
            aspects.push_back(id);
    };
    for (const auto& [aspect, threshold] : recipe.Requirements) {
        add(aspect);
        // MetBy needs the level of the aspect named as threshold too, so a sum without it could
        // give a wrong answer.
        if (!ParseIntAllowingBlanks(threshold))
            add(threshold);
    }
    return aspects;
}

bool RecipeRequirements::MetBy(const Recipe& recipe, const AspectsDictionary& aspectsInSlots) {
    return std::all_of(recipe.Requirements.begin(), recipe.Requirements.end(), [&](const auto& requirement) {
        return Recipe::CheckRequirementsSatisfiedForContext(aspectsInSlots, requirement.first,
                                                            requirement.second);
    });
}

bool RecipeRequirements::CanEverHold(const OrderedMap<std::string>& requirements,
                                     const std::function<bool(std::string_view)>& carried) {
    return std::all_of(requirements.begin(), requirements.end(), [&](const auto& requirement) {
        const auto threshold = ParseIntAllowingBlanks(requirement.second);
        return !threshold || *threshold <= 0 || carried(requirement.first);
    });
}

bool RecipeRequirements::CanEverHold(const Recipe& recipe,
                                     const std::function<bool(std::string_view)>& carried) {
    return CanEverHold(recipe.Requirements, carried) && CanEverHold(recipe.TableReqs, carried) &&
           CanEverHold(recipe.ExtantReqs, carried);
}

// The table is part of what is extant, so a table requirement for some
// amount also guarantees as much extant.
bool RecipeRequirements::WorldImplies(const Recipe& recipe, const Recipe& other) {
    const bool table =
        std::all_of(other.TableReqs.begin(), other.TableReqs.end(), [&](const auto& requirement) {
            return MapImplies(recipe.TableReqs, requirement.first, requirement.second);
        });
    return table &&
           std::all_of(other.ExtantReqs.begin(), other.ExtantReqs.end(), [&](const auto& requirement) {
               const auto threshold = ParseIntAllowingBlanks(requirement.second);
               // A table threshold of 2 proves an extant threshold of 1, but -1 on the table
               // proves no ceiling on what is extant, as more may lie elsewhere. Hence the table
               // counts only for thresholds of 0 or more.
               return MapImplies(recipe.ExtantReqs, requirement.first, requirement.second) ||
                      (threshold && *threshold >= 0 &&
                       MapImplies(recipe.TableReqs, requirement.first, requirement.second));
           });
}

std::string RecipeRequirements::Describe(const OrderedMap<std::string>& requirements) {
    std::string text;
    for (const auto& [aspect, threshold] : requirements)
        text += (text.empty() ? "" : ", ") + aspect + " " + threshold;
    return text;
}

} // namespace kestal
