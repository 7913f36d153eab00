#pragma once

#include "content/compendium/ContentImportMessage.h"
#include "content/compendium/ICompendium.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestal {

// What one import has read so far and what it has reported. The type
// importers share it: elements check their parents against it, recipes their
// decks, legacies their starting cards.
class ImportContext {
public:
    void LogProblem(std::string problemDesc);
    void LogInfo(std::string desc);
    bool HasProblems() const;
    const std::vector<ContentImportMessage>& Messages() const { return _messages; }

    // True when it reported the id; ids of levers always pass.
    bool LogIfNonexistentElementId(std::string_view elementId, std::string_view containerId,
                                   std::string_view context);
    void LogIfNonexistentRecipeId(const std::string& referencedId, std::string_view parentRecipeId,
                                  std::string_view context);
    void LogIfNonexistentDeckId(std::string_view deckId, std::string_view containerId);

    // Recipe references are checked once every recipe is read; this indexes
    // their ids so each check is a lookup instead of a walk of the list.
    void IndexRecipeIds();

    VerbTable Verbs;
    ElementTable Elements;
    LegacyTable Legacies;
    EndingTable Endings;
    RecipeList Recipes;
    DeckSpecTable DeckSpecs;

private:
    std::vector<ContentImportMessage> _messages;
    // Views of the ids in Recipes, which outlive every check.
    std::unordered_set<std::string_view> _recipeIds;
};

} // namespace kestal
