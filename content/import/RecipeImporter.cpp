#include "content/import/RecipeImporter.h"

#include "content/import/ContentError.h"
#include "content/import/DeckImporter.h"
#include "content/import/EntryFields.h"
#include "content/import/EntryReaders.h"
#include "content/import/ImportContext.h"
#include "content/import/ImportPacer.h"
#include "content/services/KestalConstants.h"

#include <array>

namespace kestal {

using K = KestalConstants;

namespace {

template <typename Enum, std::size_t N>
std::optional<Enum> EnumByName(std::string_view text,
                               const std::array<std::pair<std::string_view, Enum>, N>& names) {
    for (const auto& [name, value] : names)
        if (EntryFields::EqualsIgnoringCase(text, name))
            return value;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, PortalEffect>, 7> portalNames{{
    {"none", PortalEffect::None},
    {"grove", PortalEffect::Grove},
    {"northdoor", PortalEffect::NorthDoor},
    {"eastdoor", PortalEffect::EastDoor},
    {"southdoor", PortalEffect::SouthDoor},
    {"westdoor", PortalEffect::WestDoor},
    {"highgate", PortalEffect::HighGate},
}};

constexpr std::array<std::pair<std::string_view, EndingFlavour>, 5> flavourNames{{
    {"none", EndingFlavour::None},
    {"grand", EndingFlavour::Grand},
    {"melancholy", EndingFlavour::Melancholy},
    {"pale", EndingFlavour::Pale},
    {"vile", EndingFlavour::Vile},
}};

// A door by name in any case, or by its number.
std::optional<PortalEffect> ParsePortalEffect(const std::string& text) {
    if (const auto byName = EnumByName(text, portalNames))
        return byName;
    for (const auto& [_, value] : portalNames)
        if (text == std::to_string(static_cast<int>(value)))
            return value;
    return std::nullopt;
}

// Reads one optional text key and takes it out of the entry. The text is
// moved rather than copied: an entry is spent once it is read.
std::optional<std::string> TakeText(JsonMap& entry, const char* key) {
    JsonMap::Entry* found = entry.FindEntry(key);
    if (!found)
        return std::nullopt;
    std::string text = std::move(EntryFields::TextOf(found->second, key));
    entry.EraseEntry(found);
    return text;
}

// Reads one optional key with readOf and takes it out of the entry; an
// absent key reads as absent. A key that fails to read stays, so that it is
// reported with the keys left unread.
template <typename ReadOf, typename Result>
Result Take(JsonMap& entry, const char* key, ReadOf readOf, Result absent) {
    JsonMap::Entry* found = entry.FindEntry(key);
    if (!found)
        return absent;
    Result value = readOf(found->second, key);
    entry.EraseEntry(found);
    return value;
}

} // namespace

void RecipeImporter::ReadFirstBlock(JsonMap& entry, Recipe& recipe,
                                    const std::optional<std::string>& defaultActionId) {
    recipe.Id = EntryFields::Text(entry, K::KID);
    entry.Erase(K::KID);
    // Nothing could name a recipe without an id, so it is reported like
    // one that has none.
    if (recipe.Id.empty())
        throw ContentError("empty 'id'");
    recipe.Label = TakeText(entry, K::KLABEL).value_or(recipe.Id);
    recipe.Craftable = Take(entry, K::KCRAFTABLE, EntryFields::BooleanOf, false);
    recipe.SignalImportantLoop = Take(entry, K::KSIGNALIMPORTANTLOOP, EntryFields::BooleanOf, false);
    if (const auto portal = EntryFields::String(entry, K::KPORTALEFFECT)) {
        if (const auto effect = ParsePortalEffect(*portal)) {
            recipe.PortalEffect = *effect;
            entry.Erase(K::KPORTALEFFECT);
        } else {
            _context.LogProblem(recipe.Id +
                                " has a PortalEffect specified that we don't think is right: " + *portal);
        }
    }
    recipe.HintOnly = Take(entry, K::KHINTONLY, EntryFields::BooleanOf, false);
    if (auto actionId = TakeText(entry, K::KACTIONID))
        recipe.ActionId = std::move(actionId);
    else if (defaultActionId)
        recipe.ActionId = defaultActionId;
    else
        _context.LogProblem(recipe.Id + " has no actionId specified");
    recipe.StartDescription = TakeText(entry, K::KSTARTDESCRIPTION).value_or("");
    recipe.Description = TakeText(entry, K::KDESCRIPTION).value_or("");
    recipe.Warmup = Take(entry, K::KWARMUP, EntryFields::IntegerOf, 0);
    recipe.EndingFlag = TakeText(entry, K::KENDING);
    if (const auto flavour = EntryFields::String(entry, K::KSIGNALENDINGFLAVOUR)) {
        const auto parsed = EnumByName(*flavour, flavourNames);
        if (!parsed)
            throw ContentError("'" + *flavour + "' is not an ending flavour");
        recipe.SignalEndingFlavour = *parsed;
        entry.Erase(K::KSIGNALENDINGFLAVOUR);
    }
    recipe.MaxExecutions = Take(entry, K::KMAXEXECUTIONS, EntryFields::IntegerOf, 0);
    recipe.BurnImage = TakeText(entry, K::KBURNIMAGE);
}

template <typename Read> void RecipeImporter::ReadPart(const Recipe& recipe, const char* part, Read read) {
    try {
        read();
    } catch (const ContentError& e) {
        _context.LogProblem(std::string("Problem importing ") + part + " for recipe '" + recipe.Id + "' - " +
                            e.what());
    }
}

// Reads the value under key, when there is one, as a part of the recipe,
// and takes the key out whether it read or not. Nothing else changes the
// entry meanwhile, so the entry found once is still the one to erase.
template <typename Read>
void RecipeImporter::ReadAndTake(JsonMap& entry, const Recipe& recipe, const char* key, const char* part,
                                 Read read) {
    JsonMap::Entry* found = entry.FindEntry(key);
    if (!found)
        return;
    ReadPart(recipe, part, [&] { read(found->second); });
    entry.EraseEntry(found);
}

void RecipeImporter::ReadTextMap(JsonMap& entry, const Recipe& recipe, const char* key, const char* part,
                                 const char* context, OrderedMap<std::string>& target) {
    ReadAndTake(entry, recipe, key, part, [&](const JsonValue& map) {
        if (const JsonMap* values = map.AsMap())
            for (const auto& [id, value] : *values) {
                _context.LogIfNonexistentElementId(id, recipe.Id, context);
                target.Set(id, EntryFields::TextOf(value, id));
            }
    });
}

template <typename Check>
void RecipeImporter::ReadIntegerMap(JsonMap& entry, const Recipe& recipe, const char* key, const char* part,
                                    Check check, OrderedMap<int>& target) {
    ReadAndTake(entry, recipe, key, part, [&](const JsonValue& map) {
        if (const JsonMap* values = map.AsMap())
            for (const auto& [id, value] : *values) {
                check(id);
                target.Set(id, EntryFields::IntegerOf(value, id));
            }
    });
}

void RecipeImporter::ReadMaps(JsonMap& entry, Recipe& recipe) {
    const auto element = [&](const char* context) {
        return [this, &recipe, context](const std::string& id) {
            _context.LogIfNonexistentElementId(id, recipe.Id, context);
        };
    };
    const auto unchecked = [](const std::string&) {};
    ReadTextMap(entry, recipe, K::KREQUIREMENTS, "requirements", "(requirements)", recipe.Requirements);
    ReadTextMap(entry, recipe, K::KTABLEREQS, "table requirements", "(table requirements)", recipe.TableReqs);
    ReadTextMap(entry, recipe, K::KEXTANTREQS, "extant requirements", "(extant requirements)",
                recipe.ExtantReqs);
    ReadIntegerMap(entry, recipe, K::KASPECTS, "aspects", element("(aspects)"), recipe.Aspects);
    ReadTextMap(entry, recipe, K::KEFFECTS, "effects", "(effects)", recipe.Effects);
    ReadIntegerMap(entry, recipe, K::KPURGE, "purges", element("purges"), recipe.Purge);
    ReadIntegerMap(entry, recipe, K::KHALTVERB, "verb halts", unchecked, recipe.HaltVerb);
    ReadIntegerMap(entry, recipe, K::KDELETEVERB, "verb halts", unchecked, recipe.DeleteVerb);
    ReadIntegerMap(
        entry, recipe, K::KDECKEFFECT, "decks",
        [&](const std::string& deckId) { _context.LogIfNonexistentDeckId(deckId, recipe.Id); },
        recipe.DeckEffects);
}

// No handler of its own: a second deck of the same id ends the recipe import.
void RecipeImporter::ReadInternalDeck(JsonMap& entry, Recipe& recipe) {
    const JsonMap* deckEntry = EntryFields::Map(entry, K::KINTERNALDECK);
    if (!deckEntry)
        return;
    const std::string deckId = "deck." + recipe.Id;
    auto deck = _decks.PopulateDeckSpec(*deckEntry, deckId);
    if (recipe.DeckEffects.Contains(deckId) || _context.DeckSpecs.Contains(deckId))
        throw ContentError("There is more than one internal deck " + deckId);
    recipe.DeckEffects.Set(deckId, deck->DefaultDraws());
    _context.DeckSpecs.Set(deckId, std::move(deck));
    entry.Erase(K::KINTERNALDECK);
}

void RecipeImporter::ReadSlots(JsonMap& entry, Recipe& recipe) {
    ReadAndTake(entry, recipe, K::KSLOTS, "slots", [&](const JsonValue& value) {
        if (const JsonList* slots = value.AsList()) {
            recipe.SlotSpecifications = EntryReaders::AddSlotsFromArrayList(*slots, _context);
            if (recipe.SlotSpecifications.size() > 1)
                _context.LogProblem(recipe.Id +
                                    " has more than one slot specified, which we don't allow at the moment.");
        }
    });
}

void RecipeImporter::ReadLinks(JsonMap& entry, Recipe& recipe, const char* key, const char* part,
                               std::vector<LinkedRecipeDetails>& links) {
    ReadAndTake(entry, recipe, key, part, [&](JsonValue& value) {
        JsonList* list = value.AsList();
        if (!list)
            return;
        for (JsonValue& item : *list) {
            JsonMap* link = item.AsMap();
            if (!link)
                throw ContentError("a link should be a map");
            links.push_back(EntryReaders::ReadLink(*link));
            TryAddAsInternalRecipe(*link, &recipe);
        }
    });
}

void RecipeImporter::ReadMutations(JsonMap& entry, Recipe& recipe) {
    const auto either = [&](const JsonMap& mutation, const char* key,
                            const char* alternative) -> const char* {
        return mutation.Contains(key) ? key : mutation.Contains(alternative) ? alternative : nullptr;
    };
    ReadAndTake(entry, recipe, K::KMUTATIONS, "mutationEffects recipes", [&](const JsonValue& value) {
        const JsonList* list = value.AsList();
        if (!list)
            return;
        for (const JsonValue& item : *list) {
            const JsonMap* mutation = item.AsMap();
            if (!mutation)
                throw ContentError("a mutation should be a map");
            std::string filter, mutate;
            int level = 0;
            if (const char* key = either(*mutation, K::KFILTERONASPECTID, K::KFILTERONASPECTIDALT))
                filter = EntryFields::Text(*mutation, key);
            else
                _context.LogProblem("Missing mutation filter specification for " + recipe.Id);
            if (const char* key = either(*mutation, K::KMUTATEASPECTID, K::KMUTATEASPECTIDALT))
                mutate = EntryFields::Text(*mutation, key);
            else
                _context.LogProblem("Missing mutation specification for " + recipe.Id);
            if (const char* key = either(*mutation, K::KMUTATIONLEVEL, K::KMUTATIONLEVELALT))
                level = EntryFields::Integer(*mutation, key);
            else
                _context.LogProblem("Missing mutation level specification for " + recipe.Id);
            recipe.MutationEffects.emplace_back(filter, mutate, level,
                                                EntryFields::Boolean(*mutation, K::KADDITIVE));
        }
    });
}

void RecipeImporter::ReportUnprocessedKeys(JsonMap& entry, const Recipe& recipe) {
    entry.Erase("comment");
    entry.Erase("comments");
    for (const auto& [key, _] : entry)
        _context.LogProblem("Unprocessed recipe property for " + recipe.Id + ": " + key);
}

void RecipeImporter::ImportRecipe(JsonMap& entry, const std::optional<std::string>& defaultActionId) {
    auto recipe = std::make_shared<Recipe>();
    try {
        ReadFirstBlock(entry, *recipe, defaultActionId);
    } catch (const ContentError& e) {
        if (!recipe->Id.empty()) {
            _context.LogProblem("Problem importing recipe '" + recipe->Id + "' - " + e.what());
        } else {
            std::string keys;
            for (const auto& [key, _] : entry)
                keys += key + "||";
            _context.LogProblem("Problem importing recipe with unknown id - " + keys + e.what());
        }
    }
    ReadMaps(entry, *recipe);
    ReadInternalDeck(entry, *recipe);
    ReadSlots(entry, *recipe);
    const char* alternativesKey =
        entry.Contains(K::KALTERNATIVERECIPES) ? K::KALTERNATIVERECIPES : K::KALTERNATIVERECIPESALT;
    ReadLinks(entry, *recipe, alternativesKey, "alternative recipes", recipe->AlternativeRecipes);
    entry.Erase(alternativesKey == K::KALTERNATIVERECIPES ? K::KALTERNATIVERECIPESALT
                                                          : K::KALTERNATIVERECIPES);
    ReadLinks(entry, *recipe, K::KLINKED, "linked recipes", recipe->LinkedRecipes);
    ReadMutations(entry, *recipe);
    // A recipe nothing can name stays out of the table, so that every
    // recipe there has an id.
    if (!recipe->Id.empty())
        _context.Recipes.push_back(recipe);
    ReportUnprocessedKeys(entry, *recipe);
}

void RecipeImporter::TryAddAsInternalRecipe(JsonMap& entry, const Recipe* wrappingRecipe) {
    for (const char* linkKey : {K::KCHANCE, K::KADDITIONAL, K::KCHALLENGES, K::KEXPULSION})
        entry.Erase(linkKey);
    if (entry.size() > 1)
        ImportRecipe(entry, wrappingRecipe ? wrappingRecipe->ActionId : std::nullopt);
}

void RecipeImporter::CheckRecipe(const Recipe& recipe) {
    if (recipe.Craftable && recipe.Requirements.empty())
        _context.LogProblem(recipe.Id +
                            " is craftable, but has no requirements, so it will make its verb useless :O ");
    for (const auto& link : recipe.LinkedRecipes)
        _context.LogIfNonexistentRecipeId(link.Id(), recipe.Id, " - as next recipe");
    for (const auto& alternative : recipe.AlternativeRecipes)
        _context.LogIfNonexistentRecipeId(alternative.Id(), recipe.Id, " - as alternative");
    for (const auto& mutation : recipe.MutationEffects) {
        _context.LogIfNonexistentElementId(mutation.FilterOnAspectId, recipe.Id, " - as mutation filter");
        _context.LogIfNonexistentElementId(mutation.MutateAspectId, recipe.Id, " - as mutated aspect");
    }
}

namespace {

JsonMap& EntryAsMap(JsonValue& item) {
    JsonMap* entry = item.AsMap();
    if (!entry)
        throw ContentError("A recipe entry should be a map");
    return *entry;
}

} // namespace

void RecipeImporter::ImportRecipes(JsonList& recipes) {
    for (JsonValue& item : recipes)
        ImportRecipe(EntryAsMap(item), std::nullopt);
    _context.IndexRecipeIds();
    for (const auto& recipe : _context.Recipes)
        CheckRecipe(*recipe);
    _context.LogInfo("Total recipes found: " + std::to_string(recipes.size()));
}

fw::Task RecipeImporter::ImportRecipesAsync(JsonList& recipes, ImportPacer& pacer, bool& failed) {
    co_await fw::NextFrame();
    try {
        for (JsonValue& item : recipes) {
            ImportRecipe(EntryAsMap(item), std::nullopt);
            if (pacer.Due()) {
                co_await fw::NextFrame();
                pacer.Resumed();
            }
        }
        _context.IndexRecipeIds();
        for (const auto& recipe : _context.Recipes) {
            CheckRecipe(*recipe);
            if (pacer.Due()) {
                co_await fw::NextFrame();
                pacer.Resumed();
            }
        }
        _context.LogInfo("Total recipes found: " + std::to_string(recipes.size()));
    } catch (const std::exception& e) {
        _context.LogProblem(e.what());
        failed = true;
    }
}

} // namespace kestal
