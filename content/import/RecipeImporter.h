#pragma once

#include "content/json/JsonValue.h"
#include "content/model/Recipe.h"
#include "framework/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

class DeckImporter;
class EntryMembers;
class ImportPacer;
class ImportContext;

// Recipes of the recipe files, and those defined in place inside links and
// inductions. The members of an entry are found in one walk over it and
// every key read is taken, so what is left at the end is a key the format
// does not know.
class RecipeImporter {
public:
    RecipeImporter(ImportContext& context, DeckImporter& decks) : _context(context), _decks(decks) {}

    void ImportRecipe(JsonMap& entry, const std::optional<std::string>& defaultActionId);
    // A link or induction with more than its own keys defines the recipe it
    // points to; that recipe belongs to the wrapping recipe's verb.
    void TryAddAsInternalRecipe(JsonMap& entry, const Recipe* wrappingRecipe);
    void ImportRecipes(JsonList& recipes);
    // A fault no handler takes ends it with the fault reported and failed set.
    fw::Task ImportRecipesAsync(JsonList& recipes, ImportPacer& pacer, bool& failed);

private:
    void ImportSpentEntry(JsonValue& item);
    void ReadFirstBlock(EntryMembers& entry, Recipe& recipe,
                        const std::optional<std::string>& defaultActionId);
    void ReadMaps(EntryMembers& entry, Recipe& recipe);
    void ReadTextMap(EntryMembers& entry, const Recipe& recipe, std::size_t key, const char* part,
                     const char* context, OrderedMap<std::string>& target);
    template <typename Check>
    void ReadIntegerMap(EntryMembers& entry, const Recipe& recipe, std::size_t key, const char* part,
                        Check check, OrderedMap<int>& target);
    template <typename Read>
    void ReadAndTake(EntryMembers& entry, const Recipe& recipe, std::size_t key, const char* part, Read read);
    void ReadInternalDeck(EntryMembers& entry, Recipe& recipe);
    void ReadSlots(EntryMembers& entry, Recipe& recipe);
    void ReadLinks(EntryMembers& entry, Recipe& recipe, std::size_t key, const char* part,
                   std::vector<LinkedRecipeDetails>& links);
    void ReadMutations(EntryMembers& entry, Recipe& recipe);
    void ReportUnprocessedKeys(EntryMembers& entry, const Recipe& recipe);
    void CheckRecipe(const Recipe& recipe);
    template <typename Read> void ReadPart(const Recipe& recipe, const char* part, Read read);

    ImportContext& _context;
    DeckImporter& _decks;
};

} // namespace kestal
