/*
 * Keeps the imported content tables in memory and answers lookups on them. Each Update call swaps
 * in one table and rebuilds or drops whatever was derived from it; the queries then read through
 * FindIn for a single id or ValuesOf for a whole table. SupplyLevers works on the recipes and
 * elements present at that moment, so it belongs after those two updates. It rewrites their texts
 * in place and stores the records GetElementById needs for lever ids. Entries are shared pointers,
 * so a rewrite shows to whoever already holds one.
 */
#include "content/compendium/Compendium.h"

#include "content/compendium/IGameEntityStorage.h"
#include "content/model/CreatedVerb.h"
#include "content/model/ISituationEffectCommand.h"
#include "content/model/ITokenReplacer.h"
#include "content/services/KestalConstants.h"
#include "framework/GameLog.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

namespace {

// Copies the pointers, not the entries: the list outlives a later replacement of the table, while
// changes to an entry still show through it.
template <typename T> std::vector<std::shared_ptr<T>> ValuesOf(const OrderedMap<std::shared_ptr<T>>& table) {
    std::vector<std::shared_ptr<T>> values;
    values.reserve(table.size());
    for (const auto& entry : table)
        values.push_back(entry.second);
    return values;
}

template <typename T>
std::shared_ptr<T> FindIn(const OrderedMap<std::shared_ptr<T>>& table, std::string_view id) {
    // Find gives an address inside the table; copying the pointer out makes the caller a co-owner,
    // so the result survives an Update call.
    const std::shared_ptr<T>* found = table.Find(id);
    return found == nullptr ? nullptr : *found;
}

// Every occurrence of the prefix goes, not just the leading one.
std::string WithoutEvery(std::string text, std::string_view part) {
    // The search resumes at the erase position because the rest of the text has moved there.
    // "lever_lever_x" without "lever_" becomes "lever_x", matches at 0 again and ends as "x". The
    // part must not be empty, since an empty one matches without end.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

void Compendium::UpdateRecipes(RecipeList allRecipes) {
    _recipes = std::move(allRecipes);
    _recipeDict.clear();
    _recipesByVerb.clear();
    // RememberOriginalTexts compares sizes only, so without this a new list of the same length
    // would be rewritten from the old list's texts.
    _originalRecipeTexts.clear();
    _recipeDict.reserve(_recipes.size());
    for (const auto& recipe : _recipes) {
        // try_emplace leaves an existing key alone. Of two recipes with the same id, the later one
        // is missing here but stays in _recipes and can still be found through its verb.
        _recipeDict.try_emplace(recipe->Id, recipe);
        // A recipe without an ActionId is reachable by id and in the full list, but no verb query
        // finds it.
        if (recipe->ActionId)
            _recipesByVerb[*recipe->ActionId].push_back(recipe);
    }
}

void Compendium::UpdateElements(ElementTable elements) {
    _elements = std::move(elements);
    _originalElementTexts.clear();
}

void Compendium::UpdateVerbs(VerbTable verbs) {
    _verbs = std::move(verbs);
}
void Compendium::UpdateLegacies(LegacyTable legacies) {
    _legacies = std::move(legacies);
}
void Compendium::UpdateEndings(EndingTable endings) {
    _endings = std::move(endings);
}
void Compendium::UpdateDeckSpecs(DeckSpecTable decks) {
    _decks = std::move(decks);
}

std::shared_ptr<Recipe> Compendium::GetFirstRecipeForAspectsWithVerb(const AspectsInContext& aspectsInContext,
                                                                     std::string_view verb,
                                                                     const IGameEntityStorage& character,
                                                                     bool getHintRecipes) const {
    // Checked before the verb lookup, so an unpopulated context is reported even for a verb
    // without recipes.
    aspectsInContext.ThrowErrorIfNotPopulated(verb);
    const auto ofVerb = _recipesByVerb.find(std::string(verb));
    if (ofVerb == _recipesByVerb.end())
        return nullptr;
    for (const auto& recipe : ofVerb->second) {
        // With hints asked for, Craftable no longer matters but HintOnly must be true: a recipe
        // with Craftable false and HintOnly true is offered then, and refused otherwise.
        const bool offered = (recipe->Craftable || getHintRecipes) && recipe->HintOnly == getHintRecipes;
        if (offered && !character.HasExhaustedRecipe(*recipe) &&
            recipe->RequirementsSatisfiedBy(aspectsInContext))
            return recipe;
    }
    return nullptr;
}

std::shared_ptr<Recipe> Compendium::GetRecipeById(const std::optional<std::string>& recipeId) const {
    if (!recipeId || *recipeId == "NULL")
        return nullptr;
    const auto found = _recipeDict.find(*recipeId);
    if (found == _recipeDict.end())
        throw std::runtime_error("Can't find recipe id '" + *recipeId + "'");
    return found->second;
}

std::shared_ptr<Element> Compendium::GetElementById(std::string_view elementId) const {
    if (!elementId.starts_with(KestalConstants::LEVER_PREFIX))
        return FindIn(_elements, elementId);
    // Resolution takes three steps: the name after the prefix gives a record id, _pastLevers gives
    // the element id stored for it, and the table gives the element. Failing at any step yields
    // null, so before SupplyLevers has run every lever id does. The stored id is looked up plainly
    // and is not resolved as a lever again.
    const auto record =
        LegacyEventRecordIdFromName(WithoutEvery(std::string(elementId), KestalConstants::LEVER_PREFIX));
    if (!record)
        return nullptr;
    const auto lever = _pastLevers.find(*record);
    return lever == _pastLevers.end() ? nullptr : FindIn(_elements, lever->second);
}

std::vector<std::shared_ptr<IVerb>> Compendium::GetAllVerbs() const {
    return ValuesOf(_verbs);
}
std::shared_ptr<IVerb> Compendium::GetVerbById(std::string_view verbId) const {
    return FindIn(_verbs, verbId);
}

std::shared_ptr<IVerb> Compendium::GetOrCreateVerbForCommand(const ISituationEffectCommand& command) const {
    const auto recipe = command.GetRecipe();
    const std::string actionId = recipe->ActionId.value_or("");
    if (auto verb = FindIn(_verbs, actionId))
        return verb;
    // Two calls for the same unknown action give two separate objects, so comparing pointers does
    // not tell whether the action is the same.
    return std::make_shared<CreatedVerb>(actionId, recipe->Label, recipe->Description);
}

std::vector<std::shared_ptr<Ending>> Compendium::GetAllEndings() const {
    return ValuesOf(_endings);
}

std::shared_ptr<Ending> Compendium::GetEndingById(std::string_view endingFlag) const {
    auto ending = FindIn(_endings, endingFlag);
    return ending ? ending : Ending::DefaultEnding();
}

std::vector<std::shared_ptr<Legacy>> Compendium::GetAllLegacies() const {
    return ValuesOf(_legacies);
}
std::shared_ptr<Legacy> Compendium::GetLegacyById(std::string_view legacyId) const {
    return FindIn(_legacies, legacyId);
}

std::vector<std::shared_ptr<IDeckSpec>> Compendium::GetAllDeckSpecs() const {
    return ValuesOf(_decks);
}
std::shared_ptr<IDeckSpec> Compendium::GetDeckSpecById(std::string_view id) const {
    return FindIn(_decks, id);
}

// Equal sizes mean the texts were already captured. After an update of 3 recipes the copy holds 0
// and is filled; on the next call 3 equals 3 and it is kept, so rewritten texts are not mistaken
// for imported ones.
void Compendium::RememberOriginalTexts() {
    if (_originalRecipeTexts.size() != _recipes.size()) {
        _originalRecipeTexts.clear();
        for (const auto& recipe : _recipes)
            _originalRecipeTexts.push_back({recipe->Label, recipe->StartDescription, recipe->Description});
    }
    if (_originalElementTexts.size() != _elements.size()) {
        _originalElementTexts.clear();
        for (const auto& [_, element] : _elements)
            _originalElementTexts.push_back({element->Label, element->Description});
    }
}

void Compendium::SupplyLevers(const IGameEntityStorage& populatedCharacter, const ITokenReplacer& replacer) {
    _pastLevers = populatedCharacter.GetAllPastLegacyEventRecords();
    // Rewriting from the texts as imported keeps an earlier run's facts out of
    // a later run that reuses this compendium.
    RememberOriginalTexts();
    for (std::size_t i = 0; i < _recipes.size(); ++i) {
        Recipe& recipe = *_recipes[i];
        const RecipeTexts& original = _originalRecipeTexts[i];
        recipe.Label = replacer.ReplaceTextFor(original.label);
        recipe.StartDescription = replacer.ReplaceTextFor(original.startDescription);
        recipe.Description = replacer.ReplaceTextFor(original.description);
    }
    // The table is walked without an index, so i keeps step with it. This relies on the same
    // iteration order as when RememberOriginalTexts filled the list.
    std::size_t i = 0;
    for (const auto& [_, element] : _elements) {
        const ElementTexts& original = _originalElementTexts[i++];
        element->Label = replacer.ReplaceTextFor(original.label);
        element->Description = replacer.ReplaceTextFor(original.description);
    }
}

std::optional<std::string>
Compendium::GetVerbIconOverrideFromAspects(const IAspectsDictionary* currentAspects) const {
    if (currentAspects == nullptr)
        return std::nullopt;
    for (const auto& [aspectId, level] : *currentAspects) {
        if (level <= 0)
            continue;
        // Goes through GetElementById rather than the table, so an aspect given as a lever id is
        // resolved too.
        const auto element = GetElementById(aspectId);
        if (!element) {
            // Mutations restored from a save can name elements the content no longer has.
            fw::GameLog::Log("Couldn't find OverrideVerbIcon for element" + aspectId +
                                 " - does that element exist?",
                             fw::MessageLevel::Warning);
            continue;
        }
        // An empty override counts as none, and the search moves on to the next aspect.
        if (element->OverrideVerbIcon && !element->OverrideVerbIcon->empty())
            return element->OverrideVerbIcon;
    }
    return std::nullopt;
}

void Compendium::SetImportMessages(std::vector<ContentImportMessage> messages) {
    _importMessages = std::move(messages);
}

bool Compendium::HasImportProblems() const {
    return std::any_of(_importMessages.begin(), _importMessages.end(),
                       [](const ContentImportMessage& message) { return message.MessageLevel > 1; });
}

} // namespace kestal
