/*
 * Declares the in-memory store behind ICompendium: the content tables, plus lookups and text
 * copies derived from them that have to stay in step. The Update calls replace tables and reset
 * what depends on them, and SupplyLevers later fills the lever records and the copies of the
 * original texts. Queries are const but hand out pointers to changeable entries, so a const
 * compendium does not promise unchanging content.
 */
#pragma once

#include "content/compendium/ICompendium.h"
#include "content/model/LegacyEventRecordId.h"

#include <map>
#include <unordered_map>

namespace kestal {

class Compendium : public ICompendium {
public:
    Compendium() = default;

    void UpdateRecipes(RecipeList allRecipes) override;
    void UpdateElements(ElementTable elements) override;
    void UpdateVerbs(VerbTable verbs) override;
    void UpdateLegacies(LegacyTable legacies) override;
    void UpdateEndings(EndingTable endings) override;
    void UpdateDeckSpecs(DeckSpecTable decks) override;

    std::shared_ptr<Recipe> GetFirstRecipeForAspectsWithVerb(const AspectsInContext& aspectsInContext,
                                                             std::string_view verb,
                                                             const IGameEntityStorage& character,
                                                             bool getHintRecipes) const override;
    // A reference to the live list, so a holder sees its contents change with the next
    // UpdateRecipes.
    const RecipeList& GetAllRecipesAsList() const override { return _recipes; }
    std::shared_ptr<Recipe> GetRecipeById(const std::optional<std::string>& recipeId) const override;
    const ElementTable& GetAllElementsAsDictionary() const override { return _elements; }
    std::shared_ptr<Element> GetElementById(std::string_view elementId) const override;
    bool IsKnownElement(std::string_view elementId) const override { return _elements.Contains(elementId); }
    std::vector<std::shared_ptr<IVerb>> GetAllVerbs() const override;
    std::shared_ptr<IVerb> GetVerbById(std::string_view verbId) const override;
    std::shared_ptr<IVerb> GetOrCreateVerbForCommand(const ISituationEffectCommand& command) const override;
    std::vector<std::shared_ptr<Ending>> GetAllEndings() const override;
    std::shared_ptr<Ending> GetEndingById(std::string_view endingFlag) const override;
    std::vector<std::shared_ptr<Legacy>> GetAllLegacies() const override;
    std::shared_ptr<Legacy> GetLegacyById(std::string_view legacyId) const override;
    std::vector<std::shared_ptr<IDeckSpec>> GetAllDeckSpecs() const override;
    std::shared_ptr<IDeckSpec> GetDeckSpecById(std::string_view id) const override;

    void SupplyLevers(const IGameEntityStorage& populatedCharacter, const ITokenReplacer& replacer) override;
    std::optional<std::string>
    GetVerbIconOverrideFromAspects(const IAspectsDictionary* currentAspects) const override;

    const std::vector<ContentImportMessage>& ImportMessages() const override { return _importMessages; }
    void SetImportMessages(std::vector<ContentImportMessage> messages) override;
    bool HasImportProblems() const override;

private:
    // The texts as imported, before any lever rewrite.
    struct RecipeTexts {
        std::string label, startDescription, description;
    };
    // These fields match the ones SupplyLevers rewrites. A further rewritten field needs its copy
    // here too, or a second run would start from the first run's text.
    struct ElementTexts {
        std::string label, description;
    };

    // Has to run before any text is changed, because afterwards the entries no longer hold the
    // imported wording.
    void RememberOriginalTexts();

    // Keeps import order and any recipes that repeat an id.
    RecipeList _recipes;
    // Shares its recipes with _recipes and is rebuilt only by UpdateRecipes, so a change to one
    // without the other would make lookups disagree.
    std::unordered_map<std::string, std::shared_ptr<Recipe>> _recipeDict;
    // Recipes of each verb, in file order: the recipe query looks only at these.
    std::unordered_map<std::string, RecipeList> _recipesByVerb;
    ElementTable _elements;
    VerbTable _verbs;
    LegacyTable _legacies;
    EndingTable _endings;
    DeckSpecTable _decks;
    // Maps a record to the id of the element it names; empty until SupplyLevers, and replaced as a
    // whole by each call.
    std::map<LegacyEventRecordId, std::string> _pastLevers;
    std::vector<ContentImportMessage> _importMessages;

    // A size that differs from the table's means the texts have not been captured yet.
    std::vector<RecipeTexts> _originalRecipeTexts;   // parallel to _recipes once levers were supplied
    std::vector<ElementTexts> _originalElementTexts; // parallel to _elements likewise
};

} // namespace kestal
