#pragma once

#include "content/check/CardForms.h"
#include "content/check/ContentIndex.h"

#include <vector>

namespace kestal {

// Which recipe a verb's window shows for the cards in its starting slots:
// the first craftable recipe in file order that they meet, else the first
// hint. A recipe the window prefers hides another only where it is sure to be
// met as well: its slot requirements by the same cards, and whatever it asks
// of the table or of everything in play whenever the other's is; a recipe
// that can be used up is never sure.
class RecipeVisibility {
public:
    RecipeVisibility(const ContentIndex& index, CardForms& forms, const std::vector<CardForms::FormId>& held);

    // Some cards the verb's slots can hold together meet the recipe's slot requirements.
    bool SlotsCanMeet(const Recipe& recipe, const IVerb& verb) const;
    // ... and for some of them the window shows it.
    bool CanShow(const Recipe& recipe, const IVerb& verb) const;
    // What the window shows instead wherever the recipe's slot requirements are met, in file order.
    std::vector<const Recipe*> ShownInstead(const Recipe& recipe, const IVerb& verb) const;

private:
    // The recipes sure to be shown before this one wherever both are met.
    std::vector<const Recipe*> SurelyPreferredTo(const Recipe& recipe) const;
    static std::vector<std::string> AspectsReadByAll(const Recipe& recipe,
                                                     const std::vector<const Recipe*>& others);

    const ContentIndex& _index;
    CardForms& _forms;
    const std::vector<CardForms::FormId>& _held;
};

} // namespace kestal
