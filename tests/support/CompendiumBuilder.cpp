/*
 * Makes each entry as a shared object, fills its texts from the id and files it with others of its
 * kind, so a test names only what it cares about. The reference handed back is to the filed object
 * itself, and Build reads the tables without emptying them.
 */
#include "tests/support/CompendiumBuilder.h"

namespace kestal::test {

// With the id "lamp" the element gets the label "lamp label" and the description "lamp
// description".
Element& CompendiumBuilder::AddElement(const std::string& id, AspectsDictionary aspects) {
    auto element = std::make_shared<Element>(id, id + " label", id + " description", 0, "");
    element->Aspects = std::move(aspects);
    return *_elements.Set(id, element);
}

// Aspects go into the same table as other elements, so the two share one set of ids.
Element& CompendiumBuilder::AddAspect(const std::string& id) {
    Element& aspect = AddElement(id);
    aspect.IsAspect = true;
    return aspect;
}

Recipe& CompendiumBuilder::AddRecipe(const std::string& id, const std::string& actionId) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Id = id;
    recipe->Label = id + " label";
    recipe->StartDescription = id + " start";
    recipe->Description = id + " description";
    // An empty action leaves the ActionId that Recipe starts with.
    if (!actionId.empty())
        recipe->ActionId = actionId;
    // Recipes form a list, not a table by id: adding the same id twice keeps both, in the order
    // added. Growing the list does not move the recipes themselves, so references returned earlier
    // stay valid.
    _recipes.push_back(recipe);
    return *recipe;
}

DeckSpec& CompendiumBuilder::AddDeck(const std::string& id, std::vector<std::string> cards,
                                     const std::string& defaultCard, bool resetOnExhaustion) {
    auto deck = std::make_shared<DeckSpec>(id, std::move(cards), defaultCard, resetOnExhaustion);
    _decks.Set(id, deck);
    return *deck;
}

Legacy& CompendiumBuilder::AddLegacy(const std::string& id, const std::string& fromEnding,
                                     bool availableWithoutEndingMatch,
                                     std::vector<std::string> excludesOnEnding) {
    auto legacy = std::make_shared<Legacy>(id, id + " label", id + " description", id + " start", "",
                                           fromEnding, availableWithoutEndingMatch,
                                           std::move(excludesOnEnding), std::vector<std::string>{}, "work");
    return *_legacies.Set(id, legacy);
}

BasicVerb& CompendiumBuilder::AddVerb(const std::string& id) {
    auto verb = std::make_shared<BasicVerb>(id, id + " label", id + " description", false);
    _verbs.Set(id, verb);
    return *verb;
}

// Without an achievement id the ending carries nullopt rather than an empty string.
Ending& CompendiumBuilder::AddEnding(const std::string& id, std::optional<std::string> achievementId) {
    auto ending = std::make_shared<Ending>(id, id + " title", id + " description", "", EndingFlavour::None,
                                           "", std::move(achievementId));
    return *_endings.Set(id, ending);
}

std::shared_ptr<Compendium> CompendiumBuilder::Build() const {
    auto compendium = std::make_shared<Compendium>();
    compendium->UpdateRecipes(_recipes);
    compendium->UpdateElements(_elements);
    compendium->UpdateVerbs(_verbs);
    compendium->UpdateLegacies(_legacies);
    compendium->UpdateEndings(_endings);
    compendium->UpdateDeckSpecs(_decks);
    return compendium;
}

} // namespace kestal::test
