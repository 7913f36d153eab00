#pragma once

#include "content/compendium/Compendium.h"
#include "content/model/BasicVerb.h"
#include "content/model/DeckSpec.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::test {

// Builds a small compendium in code for rules tests. Each Add returns the new
// entry for further setting; Build hands every table to a fresh Compendium
// (call it again after more additions). Entries stay shared with the builder,
// so a test may still change them after Build.
class CompendiumBuilder {
public:
    Element& AddElement(const std::string& id, AspectsDictionary aspects = {});
    // An element that is only an aspect (IsAspect set).
    Element& AddAspect(const std::string& id);
    Recipe& AddRecipe(const std::string& id, const std::string& actionId = "");
    DeckSpec& AddDeck(const std::string& id, std::vector<std::string> cards,
                      const std::string& defaultCard = "", bool resetOnExhaustion = false);
    Legacy& AddLegacy(const std::string& id, const std::string& fromEnding = "",
                      bool availableWithoutEndingMatch = false,
                      std::vector<std::string> excludesOnEnding = {});
    BasicVerb& AddVerb(const std::string& id);
    Ending& AddEnding(const std::string& id, std::optional<std::string> achievementId = std::nullopt);

    std::shared_ptr<Compendium> Build() const;

private:
    RecipeList _recipes;
    ElementTable _elements;
    VerbTable _verbs;
    LegacyTable _legacies;
    EndingTable _endings;
    DeckSpecTable _decks;
};

} // namespace kestal::test
