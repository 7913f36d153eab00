#pragma once

#include "content/compendium/ContentImportMessage.h"
#include "content/model/AspectsInContext.h"
#include "content/model/Element.h"
#include "content/model/Ending.h"
#include "content/model/IDeckSpec.h"
#include "content/model/IVerb.h"
#include "content/model/Legacy.h"
#include "content/model/Recipe.h"
#include "content/services/ServiceName.h"
#include "content/util/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

class IGameEntityStorage;
class ISituationEffectCommand;
class ITokenReplacer;

using RecipeList = std::vector<std::shared_ptr<Recipe>>;
using ElementTable = OrderedMap<std::shared_ptr<Element>>;
using VerbTable = OrderedMap<std::shared_ptr<IVerb>>;
using LegacyTable = OrderedMap<std::shared_ptr<Legacy>>;
using EndingTable = OrderedMap<std::shared_ptr<Ending>>;
using DeckSpecTable = OrderedMap<std::shared_ptr<IDeckSpec>>;

// All content while the app runs. Every table starts empty, so a compendium
// that was never filled (or whose import failed) answers with empty lists,
// null or the default ending.
class ICompendium {
public:
    virtual ~ICompendium() = default;

    virtual void UpdateRecipes(RecipeList allRecipes) = 0;
    virtual void UpdateElements(ElementTable elements) = 0;
    virtual void UpdateVerbs(VerbTable verbs) = 0;
    virtual void UpdateLegacies(LegacyTable legacies) = 0;
    virtual void UpdateEndings(EndingTable endings) = 0;
    virtual void UpdateDeckSpecs(DeckSpecTable decks) = 0;

    // The first recipe in file order of this verb that the aspects satisfy and
    // the character has not exhausted. Without hints only craftable, non-hint
    // recipes count; with hints only hint-only ones. Throws std::runtime_error
    // when any of the three aspect maps is absent.
    virtual std::shared_ptr<Recipe> GetFirstRecipeForAspectsWithVerb(const AspectsInContext& aspectsInContext,
                                                                     std::string_view verb,
                                                                     const IGameEntityStorage& character,
                                                                     bool getHintRecipes) const = 0;
    virtual const RecipeList& GetAllRecipesAsList() const = 0;
    // Absent or "NULL" gives null; an unknown id throws std::runtime_error
    // "Can't find recipe id '<id>'". The first recipe of a shared id wins.
    virtual std::shared_ptr<Recipe> GetRecipeById(const std::optional<std::string>& recipeId) const = 0;
    virtual const ElementTable& GetAllElementsAsDictionary() const = 0;
    // Resolves "lever_<record name>" to the element the previous run recorded.
    virtual std::shared_ptr<Element> GetElementById(std::string_view elementId) const = 0;
    // A plain table lookup, without lever resolution.
    virtual bool IsKnownElement(std::string_view elementId) const = 0;
    virtual std::vector<std::shared_ptr<IVerb>> GetAllVerbs() const = 0;
    virtual std::shared_ptr<IVerb> GetVerbById(std::string_view verbId) const = 0;
    // The content verb of the command's recipe, or a new transient verb made
    // from the recipe (not stored).
    virtual std::shared_ptr<IVerb>
    GetOrCreateVerbForCommand(const ISituationEffectCommand& command) const = 0;
    virtual std::vector<std::shared_ptr<Ending>> GetAllEndings() const = 0;
    // An unknown id gives a new default ending.
    virtual std::shared_ptr<Ending> GetEndingById(std::string_view endingFlag) const = 0;
    virtual std::vector<std::shared_ptr<Legacy>> GetAllLegacies() const = 0;
    virtual std::shared_ptr<Legacy> GetLegacyById(std::string_view legacyId) const = 0;
    virtual std::vector<std::shared_ptr<IDeckSpec>> GetAllDeckSpecs() const = 0;
    virtual std::shared_ptr<IDeckSpec> GetDeckSpecById(std::string_view id) const = 0;

    // Takes the character's past records as this run's levers and rewrites the
    // recipe and element texts with the replacer. The texts as imported are
    // kept, so each run's texts show that run's facts.
    virtual void SupplyLevers(const IGameEntityStorage& populatedCharacter,
                              const ITokenReplacer& replacer) = 0;

    // The first non-empty verb icon override among the elements of the aspects
    // present above 0; unknown ids are skipped with a warning.
    virtual std::optional<std::string>
    GetVerbIconOverrideFromAspects(const IAspectsDictionary* currentAspects) const = 0;

    // What the import that filled this compendium reported. Content with any
    // message above level 1 is refused.
    virtual const std::vector<ContentImportMessage>& ImportMessages() const = 0;
    virtual void SetImportMessages(std::vector<ContentImportMessage> messages) = 0;
    virtual bool HasImportProblems() const = 0;
};

KESTAL_SERVICE_NAME(ICompendium)

} // namespace kestal
