#include "content/import/RecipeImporter.h"

#include "content/import/ContentError.h"
#include "content/import/DeckImporter.h"
#include "content/import/EntryFields.h"
#include "content/import/EntryMembers.h"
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

// Every key a recipe entry may have, by its place in recipeKeys.
namespace Field {
enum : std::size_t {
    Id,
    Label,
    Craftable,
    SignalImportantLoop,
    Portal,
    HintOnly,
    ActionId,
    StartDescription,
    Description,
    Warmup,
    Ending,
    SignalEndingFlavour,
    MaxExecutions,
    BurnImage,
    Requirements,
    TableReqs,
    ExtantReqs,
    Aspects,
    Effects,
    Purge,
    HaltVerb,
    DeleteVerb,
    DeckEffects,
    InternalDeck,
    Slots,
    AlternativeRecipes,
    AlternativeRecipesAlt,
    Linked,
    Mutations,
    Comment,
    Comments,
};
} // namespace Field

const EntryMembers::Keys recipeKeys{
    K::KID,
    K::KLABEL,
    K::KCRAFTABLE,
    K::KSIGNALIMPORTANTLOOP,
    K::KPORTALEFFECT,
    K::KHINTONLY,
    K::KACTIONID,
    K::KSTARTDESCRIPTION,
    K::KDESCRIPTION,
    K::KWARMUP,
    K::KENDING,
    K::KSIGNALENDINGFLAVOUR,
    K::KMAXEXECUTIONS,
    K::KBURNIMAGE,
    K::KREQUIREMENTS,
    K::KTABLEREQS,
    K::KEXTANTREQS,
    K::KASPECTS,
    K::KEFFECTS,
    K::KPURGE,
    K::KHALTVERB,
    K::KDELETEVERB,
    K::KDECKEFFECT,
    K::KINTERNALDECK,
    K::KSLOTS,
    K::KALTERNATIVERECIPES,
    K::KALTERNATIVERECIPESALT,
    K::KLINKED,
    K::KMUTATIONS,
    "comment",
    "comments",
};

// Reads one optional text key and takes it. The text is moved rather than
// copied: an entry is spent once it is read.
std::optional<std::string> TakeText(EntryMembers& entry, std::size_t key) {
    JsonValue* found = entry.Find(key);
    if (!found)
        return std::nullopt;
    std::string text = std::move(EntryFields::TextOf(*found, entry.Name(key)));
    entry.Take(key);
    return text;
}

// Reads one optional key with readOf and takes it; an absent key reads as
// absent. A key that fails to read stays, so that it is reported with the
// keys left unread.
template <typename ReadOf, typename Result>
Result Take(EntryMembers& entry, std::size_t key, ReadOf readOf, Result absent) {
    const JsonValue* found = entry.Find(key);
    if (!found)
        return absent;
    Result value = readOf(*found, entry.Name(key));
    entry.Take(key);
    return value;
}

} // namespace

void RecipeImporter::ReadFirstBlock(EntryMembers& entry, Recipe& recipe,
                                    const std::optional<std::string>& defaultActionId) {
    recipe.Id = entry.Text(Field::Id);
    entry.Take(Field::Id);
    // Nothing could name a recipe without an id, so it is reported like
    // one that has none.
    if (recipe.Id.empty())
        throw ContentError("empty 'id'");
    recipe.Label = TakeText(entry, Field::Label).value_or(recipe.Id);
    recipe.Craftable = Take(entry, Field::Craftable, EntryFields::BooleanOf, false);
    recipe.SignalImportantLoop = Take(entry, Field::SignalImportantLoop, EntryFields::BooleanOf, false);
    if (const std::string* portal = entry.String(Field::Portal)) {
        if (const auto effect = ParsePortalEffect(*portal)) {
            recipe.PortalEffect = *effect;
            entry.Take(Field::Portal);
        } else {
            _context.LogProblem(recipe.Id +
                                " has a PortalEffect specified that we don't think is right: " + *portal);
        }
    }
    recipe.HintOnly = Take(entry, Field::HintOnly, EntryFields::BooleanOf, false);
    if (auto actionId = TakeText(entry, Field::ActionId))
        recipe.ActionId = std::move(actionId);
    else if (defaultActionId)
        recipe.ActionId = defaultActionId;
    else
        _context.LogProblem(recipe.Id + " has no actionId specified");
    recipe.StartDescription = TakeText(entry, Field::StartDescription).value_or("");
    recipe.Description = TakeText(entry, Field::Description).value_or("");
    recipe.Warmup = Take(entry, Field::Warmup, EntryFields::IntegerOf, 0);
    recipe.EndingFlag = TakeText(entry, Field::Ending);
    if (const std::string* flavour = entry.String(Field::SignalEndingFlavour)) {
        const auto parsed = EnumByName(*flavour, flavourNames);
        if (!parsed)
            throw ContentError("'" + *flavour + "' is not an ending flavour");
        recipe.SignalEndingFlavour = *parsed;
        entry.Take(Field::SignalEndingFlavour);
    }
    recipe.MaxExecutions = Take(entry, Field::MaxExecutions, EntryFields::IntegerOf, 0);
    recipe.BurnImage = TakeText(entry, Field::BurnImage);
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
// and takes the key whether it read or not.
template <typename Read>
void RecipeImporter::ReadAndTake(EntryMembers& entry, const Recipe& recipe, std::size_t key, const char* part,
                                 Read read) {
    JsonValue* found = entry.Find(key);
    if (!found)
        return;
    ReadPart(recipe, part, [&] { read(*found); });
    entry.Take(key);
}

void RecipeImporter::ReadTextMap(EntryMembers& entry, const Recipe& recipe, std::size_t key, const char* part,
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
void RecipeImporter::ReadIntegerMap(EntryMembers& entry, const Recipe& recipe, std::size_t key,
                                    const char* part, Check check, OrderedMap<int>& target) {
    ReadAndTake(entry, recipe, key, part, [&](const JsonValue& map) {
        if (const JsonMap* values = map.AsMap())
            for (const auto& [id, value] : *values) {
                check(id);
                target.Set(id, EntryFields::IntegerOf(value, id));
            }
    });
}

void RecipeImporter::ReadMaps(EntryMembers& entry, Recipe& recipe) {
    const auto element = [&](const char* context) {
        return [this, &recipe, context](const std::string& id) {
            _context.LogIfNonexistentElementId(id, recipe.Id, context);
        };
    };
    const auto unchecked = [](const std::string&) {};
    ReadTextMap(entry, recipe, Field::Requirements, "requirements", "(requirements)", recipe.Requirements);
    ReadTextMap(entry, recipe, Field::TableReqs, "table requirements", "(table requirements)",
                recipe.TableReqs);
    ReadTextMap(entry, recipe, Field::ExtantReqs, "extant requirements", "(extant requirements)",
                recipe.ExtantReqs);
    ReadIntegerMap(entry, recipe, Field::Aspects, "aspects", element("(aspects)"), recipe.Aspects);
    ReadTextMap(entry, recipe, Field::Effects, "effects", "(effects)", recipe.Effects);
    ReadIntegerMap(entry, recipe, Field::Purge, "purges", element("purges"), recipe.Purge);
    ReadIntegerMap(entry, recipe, Field::HaltVerb, "verb halts", unchecked, recipe.HaltVerb);
    ReadIntegerMap(entry, recipe, Field::DeleteVerb, "verb halts", unchecked, recipe.DeleteVerb);
    ReadIntegerMap(
        entry, recipe, Field::DeckEffects, "decks",
        [&](const std::string& deckId) { _context.LogIfNonexistentDeckId(deckId, recipe.Id); },
        recipe.DeckEffects);
}

// No handler of its own: a second deck of the same id ends the recipe import.
void RecipeImporter::ReadInternalDeck(EntryMembers& entry, Recipe& recipe) {
    const JsonValue* value = entry.Find(Field::InternalDeck);
    const JsonMap* deckEntry = value ? value->AsMap() : nullptr;
    if (!deckEntry)
        return;
    const std::string deckId = "deck." + recipe.Id;
    auto deck = _decks.PopulateDeckSpec(*deckEntry, deckId);
    if (recipe.DeckEffects.Contains(deckId) || _context.DeckSpecs.Contains(deckId))
        throw ContentError("There is more than one internal deck " + deckId);
    recipe.DeckEffects.Set(deckId, deck->DefaultDraws());
    _context.DeckSpecs.Set(deckId, std::move(deck));
    entry.Take(Field::InternalDeck);
}

void RecipeImporter::ReadSlots(EntryMembers& entry, Recipe& recipe) {
    ReadAndTake(entry, recipe, Field::Slots, "slots", [&](const JsonValue& value) {
        if (const JsonList* slots = value.AsList()) {
            recipe.SlotSpecifications = EntryReaders::AddSlotsFromArrayList(*slots, _context);
            if (recipe.SlotSpecifications.size() > 1)
                _context.LogProblem(recipe.Id +
                                    " has more than one slot specified, which we don't allow at the moment.");
        }
    });
}

void RecipeImporter::ReadLinks(EntryMembers& entry, Recipe& recipe, std::size_t key, const char* part,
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

void RecipeImporter::ReadMutations(EntryMembers& entry, Recipe& recipe) {
    const auto either = [&](const JsonMap& mutation, const char* key,
                            const char* alternative) -> const char* {
        return mutation.Contains(key) ? key : mutation.Contains(alternative) ? alternative : nullptr;
    };
    ReadAndTake(entry, recipe, Field::Mutations, "mutationEffects recipes", [&](const JsonValue& value) {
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

void RecipeImporter::ReportUnprocessedKeys(EntryMembers& entry, const Recipe& recipe) {
    entry.Take(Field::Comment);
    entry.Take(Field::Comments);
    entry.ForEachLeft([&](const std::string& key, const JsonValue&) {
        _context.LogProblem("Unprocessed recipe property for " + recipe.Id + ": " + key);
    });
}

void RecipeImporter::ImportRecipe(JsonMap& entryMap, const std::optional<std::string>& defaultActionId) {
    EntryMembers entry(entryMap, recipeKeys);
    auto recipe = std::make_shared<Recipe>();
    try {
        ReadFirstBlock(entry, *recipe, defaultActionId);
    } catch (const ContentError& e) {
        if (!recipe->Id.empty()) {
            _context.LogProblem("Problem importing recipe '" + recipe->Id + "' - " + e.what());
        } else {
            std::string keys;
            entry.ForEachLeft([&](const std::string& key, const JsonValue&) { keys += key + "||"; });
            _context.LogProblem("Problem importing recipe with unknown id - " + keys + e.what());
        }
    }
    ReadMaps(entry, *recipe);
    ReadInternalDeck(entry, *recipe);
    ReadSlots(entry, *recipe);
    const std::size_t alternatives =
        entry.Contains(Field::AlternativeRecipes) ? Field::AlternativeRecipes : Field::AlternativeRecipesAlt;
    ReadLinks(entry, *recipe, alternatives, "alternative recipes", recipe->AlternativeRecipes);
    entry.Take(alternatives == Field::AlternativeRecipes ? Field::AlternativeRecipesAlt
                                                         : Field::AlternativeRecipes);
    ReadLinks(entry, *recipe, Field::Linked, "linked recipes", recipe->LinkedRecipes);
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

// An entry is spent once read. Freeing it now, while it is still in the
// cache, costs a fraction of freeing the whole list cold at the end.
void RecipeImporter::ImportSpentEntry(JsonValue& item) {
    ImportRecipe(EntryAsMap(item), std::nullopt);
    item = JsonValue();
}

void RecipeImporter::ImportRecipes(JsonList& recipes) {
    for (JsonValue& item : recipes)
        ImportSpentEntry(item);
    _context.IndexRecipeIds();
    for (const auto& recipe : _context.Recipes)
        CheckRecipe(*recipe);
    _context.LogInfo("Total recipes found: " + std::to_string(recipes.size()));
}

fw::Task RecipeImporter::ImportRecipesAsync(JsonList& recipes, ImportPacer& pacer, bool& failed) {
    co_await fw::NextFrame();
    try {
        for (JsonValue& item : recipes) {
            ImportSpentEntry(item);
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
