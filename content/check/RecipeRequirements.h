#pragma once

#include "content/model/Recipe.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// What the content check needs to know of a recipe's requirements, answered
// with the rules' own test of a requirement.
class RecipeRequirements {
public:
    // The aspects the situation requirements read: their keys, and the
    // aspects whose level some of them take as a threshold.
    static std::vector<std::string> AspectsRead(const Recipe& recipe);

    // The situation requirements against the aspects of the cards in the slots.
    static bool MetBy(const Recipe& recipe, const AspectsDictionary& aspectsInSlots);

    // Whether requirements could ever hold when any number of cards carrying
    // the aspects that carried() allows can be in play. Absences and
    // thresholds taken from other aspects count as possible.
    static bool CanEverHold(const OrderedMap<std::string>& requirements,
                            const std::function<bool(std::string_view)>& carried);
    // The same for all three maps of the recipe.
    static bool CanEverHold(const Recipe& recipe, const std::function<bool(std::string_view)>& carried);

    // True when the table and extant requirements of other hold whenever
    // those of recipe do: then other is chosen in every world where recipe
    // could be, as far as anything outside the slots goes.
    static bool WorldImplies(const Recipe& recipe, const Recipe& other);

    // "hireling 1, evidence 1"
    static std::string Describe(const OrderedMap<std::string>& requirements);
};

} // namespace kestal
