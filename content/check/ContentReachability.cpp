/*
 * Plays out each legacy's start as far as it can go, merges what the runs come to, and then
 * compares the content with the result. FindProblems drives it: ExploreEveryLegacy lets a
 * ReachableRun settle for each legacy and Gather adds its cards, tokens, executions, decks and
 * endings to the shared sets. The later checks read those sets and report whatever the runs did
 * not come to, so they must follow the exploration. Some checks, such as those of named ids and
 * doors, look at the compendium alone. When a recipe cannot start or a hint cannot show, WhyNever
 * looks for the first obstacle.
 */
#include "content/check/ContentReachability.h"

#include "content/check/RecipeRequirements.h"
#include "content/check/RecipeVisibility.h"
#include "content/model/VerbPattern.h"
#include "content/services/KestalConstants.h"

#include <algorithm>
#include <optional>

namespace kestal {
namespace {

// Ids the code and its views name, so the content must define them: the
// drop zone card, the cards the status bar, the chronicle and the history
// of a first run look for, and the menu's expansion legacies.
// clang-format off
constexpr const char* NamedElements[] = {
    "dropzone", "health", "passion", "reason", "funds", "fatigue", "passionexhausted", "concentration", "text",
    "desire", "powermarks", "sensationmarks", "enlightenmentmarks", "ascensionpowera", "ascensionsensationa",
    "ascensionenlightenmenta", "summoned", "exalted", "tool", "society", "cultmorravel_1", "hq", "follower",
    "hireling", "disciple", "textbooksanskrit", "toolcobaltb", "paintingvoderu", "cultcoral_1", "generichq",
    "neville_a", "rose_b",
    "onyx", "russet", "coral", "jade", "cobalt", "amber", "umber", "ivory",
    "venerationonyx", "venerationrusset", "venerationcoral", "venerationjade", "venerationcobalt",
    "venerationamber", "venerationumber", "venerationivory",
};
// clang-format on
constexpr const char* NamedLegacies[] = {"sorren", "kavish", "tamber", "orlund"};
constexpr const char* NamedVerbs[] = {KestalConstants::DEFAULT_STARTING_VERB_ID};

std::string Names(const std::vector<const Recipe*>& recipes) {
    std::string text;
    for (const Recipe* recipe : recipes)
        text += (text.empty() ? "" : ", ") + recipe->Id;
    return text;
}

// "a" or "one of a, b"
std::string OneOf(const std::vector<const Recipe*>& recipes) {
    return (recipes.size() > 1 ? "one of " : "") + Names(recipes);
}

// A recipe without a verb is given an empty name, so callers can compare and look up verbs without
// testing the optional first.
std::string VerbOf(const Recipe& recipe) {
    return recipe.ActionId.value_or("");
}

} // namespace

// Both members refer to the same compendium, which must outlive this object.
ContentReachability::ContentReachability(const ICompendium& compendium)
    : _compendium(compendium), _index(compendium) {}

std::vector<ContentImportMessage> ContentReachability::FindProblems() {
    // The gathered sets are not cleared. A second call explores again, and the sets absorb the
    // repeats.
    _problems.clear();
    CheckNamedIds();
    // Has to come before the checks of recipes, endings, decks and tokens, which would otherwise
    // find every set empty and report reachable content as unreachable.
    ExploreEveryLegacy();
    CheckRecipes();
    CheckEndings();
    CheckDecks();
    CheckDoors();
    CheckTokens();
    return _problems;
}

void ContentReachability::ExploreEveryLegacy() {
    for (const auto& legacy : _compendium.GetAllLegacies()) {
        // Each legacy gets a run of its own, so a card from one start cannot help a recipe in
        // another. The forms are shared between the runs, which gives equal cards the same id and
        // lets Gather merge them by id.
        ReachableRun run(_index, _forms);
        run.StartFrom(*legacy);
        Gather(*legacy, run);
    }
}

void ContentReachability::Gather(const Legacy& legacy, const ReachableRun& run) {
    for (const CardForms::FormId form : run.HeldCards()) {
        // The set answers whether a form is known already; the vector beside it keeps the forms in
        // the order they were found, as RecipeVisibility takes them.
        if (!_heldSet.insert(form).second)
            continue;
        _held.push_back(form);
        // An aspect at level zero or below does not count as carried.
        for (const auto& [aspectId, level] : _forms.AspectsOf(form))
            if (level > 0)
                _aspectsCarried.insert(aspectId);
    }
    _tokens.insert(run.Tokens().begin(), run.Tokens().end());
    _startedFromSlots.insert(run.StartedFromSlots().begin(), run.StartedFromSlots().end());
    for (const auto& execution : run.Executions()) {
        _executed.insert(execution.recipe);
        // A run can list the same recipe twice in one token, once leading on and once not. Here
        // the pair is kept once, with the cause that came first.
        if (_reachedKeys.emplace(execution.recipe, execution.token).second)
            _reached.push_back({execution.recipe, execution.token, execution.cause});
    }
    _decksDrawn.insert(run.DecksDrawn().begin(), run.DecksDrawn().end());
    // The index operator makes an entry even for a run without endings. CheckEndings needs that
    // empty entry to notice a legacy that can never end.
    _endingsByLegacy[legacy.Id].insert(run.Endings().begin(), run.Endings().end());
}

void ContentReachability::CheckNamedIds() {
    for (const char* id : NamedElements)
        if (!_compendium.IsKnownElement(id))
            Report(std::string("the code names element '") + id + "', which the content lacks");
    for (const char* id : NamedLegacies)
        if (!_compendium.GetLegacyById(id))
            Report(std::string("the code names legacy '") + id + "', which the content lacks");
    for (const char* id : NamedVerbs)
        if (!_compendium.GetVerbById(id))
            Report(std::string("the code names verb '") + id + "', which the content lacks");
}

void ContentReachability::CheckRecipes() {
    for (const auto& recipe : _compendium.GetAllRecipesAsList()) {
        // The order of the cases matters: a recipe marked both hint and craftable is judged as a
        // hint, just as the run refuses to start it from the slots.
        if (recipe->HintOnly)
            CheckHint(*recipe);
        else if (recipe->Craftable)
            CheckCraftable(*recipe);
        else if (!_executed.contains(recipe.get()))
            Report("recipe " + recipe->Id +
                   " is never reached: no start, alternative, link or induction that a run can come to leads "
                   "to it");
    }
}

void ContentReachability::CheckCraftable(const Recipe& recipe) {
    // Two views are combined. The start from the slots must have happened within the run of one
    // legacy, while the visibility test works on the cards of all legacies together. The null test
    // comes first because the verb is dereferenced last.
    const auto verb = _compendium.GetVerbById(VerbOf(recipe));
    if (!verb || !_startedFromSlots.contains(&recipe) ||
        !RecipeVisibility(_index, _forms, _held).CanShow(recipe, *verb))
        Report(WhyNever(recipe, "recipe " + recipe.Id + " can never start", "is chosen"));
}

void ContentReachability::CheckHint(const Recipe& recipe) {
    // A hint is not started by a run, so there is no start to look up; instead its verb's token
    // must have come to the table in some run.
    const auto verb = _compendium.GetVerbById(VerbOf(recipe));
    if (!verb || !_tokens.contains(verb->Id()) ||
        !RecipeVisibility(_index, _forms, _held).CanShow(recipe, *verb))
        Report(WhyNever(recipe, "hint " + recipe.Id + " can never show", "is shown"));
}

// Tells the first thing that stands in the way, from the verb to the cards.
std::string ContentReachability::WhyNever(const Recipe& recipe, const std::string& problem,
                                          const char* chosen) {
    // The tests go from the broadest cause to the narrowest, and each may rely on those before it:
    // the verb is dereferenced below because a null one has already returned.
    const std::string verbId = VerbOf(recipe);
    const auto verb = _compendium.GetVerbById(verbId);
    if (!verb)
        return problem + ": its verb '" + verbId + "' is not a verb of the content, so it has no slots";
    if (!_tokens.contains(verbId))
        return problem + ": no legacy's run ever brings the " + verbId + " verb to the table";
    // Asks about the cards of all legacies together. A need met in one run but not in the run that
    // has the verb passes here and ends in the last message.
    const auto carried = [this](std::string_view aspectId) { return CarriedByAnyRun(aspectId); };
    if (!RecipeRequirements::CanEverHold(recipe.TableReqs, carried) ||
        !RecipeRequirements::CanEverHold(recipe.ExtantReqs, carried)) {
        std::string asked = RecipeRequirements::Describe(recipe.TableReqs);
        // The separator appears when both parts have text: "A" and "B" give "A; B", while "B"
        // alone stays "B".
        if (const std::string extant = RecipeRequirements::Describe(recipe.ExtantReqs); !extant.empty())
            asked += (asked.empty() ? "" : "; ") + extant;
        return problem +
               ": no card a run can hold carries what it asks of the table or of everything in play (" +
               asked + ")";
    }
    const RecipeVisibility visibility(_index, _forms, _held);
    if (!visibility.SlotsCanMeet(recipe, *verb))
        return problem + ": no cards the " + verbId + " slots can hold together meet its requirements (" +
               RecipeRequirements::Describe(recipe.Requirements) + ")";
    // By now the slots can meet the requirements, so what is left to blame is another recipe
    // taking this one's place. The caller's words complete the sentence, as in "one of a, b is
    // chosen instead".
    const auto instead = visibility.ShownInstead(recipe, *verb);
    if (!instead.empty())
        return problem + ": whenever its cards are in the " + verbId + " slots, " + OneOf(instead) + " " +
               chosen + " instead";
    // The combined cards passed every test above, which leaves needs that are met by separate runs
    // but not within one.
    return problem + " from any one legacy: what it needs comes only from different starts";
}

void ContentReachability::CheckEndings() {
    // Filled by the loop over the endings and read by the two loops after it, so that loop has to
    // run first.
    std::set<std::string> endingIds;
    for (const auto& ending : _compendium.GetAllEndings()) {
        endingIds.insert(ending->Id);
        const bool reached =
            std::any_of(_endingsByLegacy.begin(), _endingsByLegacy.end(),
                        [&](const auto& byLegacy) { return byLegacy.second.contains(ending->Id); });
        if (!reached)
            Report("ending " + ending->Id +
                   " is never reached: no recipe that a run can come to ends with it");
        const auto legacies = _compendium.GetAllLegacies();
        // Tested apart from reachability, so one ending can be reported for both reasons.
        const bool followed = std::any_of(legacies.begin(), legacies.end(), [&](const auto& legacy) {
            return legacy->FromEnding == ending->Id;
        });
        if (!followed)
            Report("ending " + ending->Id +
                   " leads to no legacy: none follows from it, so the next run is offered three random ones");
    }
    // The gathered names come straight from the recipes' ending flags and may include unknown
    // ones. They are filtered here, so a legacy whose flags all name unknown endings is reported
    // as unable to end.
    for (const auto& [legacyId, endings] : _endingsByLegacy)
        if (std::none_of(endings.begin(), endings.end(),
                         [&](const auto& id) { return endingIds.contains(id); }))
            Report("legacy " + legacyId + " can never end: no ending is reachable from its start");
    // Covers recipes that no run reaches as well, since the flag is wrong either way.
    for (const auto& recipe : _compendium.GetAllRecipesAsList())
        if (recipe->EndingFlag && !endingIds.contains(*recipe->EndingFlag))
            Report("recipe " + recipe->Id + " ends the run with ending " + *recipe->EndingFlag +
                   ", which the content lacks (the default ending would show)");
}

// A deck drawn through another's "deck:" card is drawn too.
void ContentReachability::CheckDecks() {
    std::vector<std::string> pending(_decksDrawn.begin(), _decksDrawn.end());
    // Starts from the decks the runs drew from and grows as references are followed. An id is
    // queued when it first enters the set, which also ends reference loops: if a holds "deck:b"
    // and b holds "deck:a", b is queued once and a is not queued again.
    std::set<std::string> drawn(_decksDrawn);
    while (!pending.empty()) {
        const auto deck = _compendium.GetDeckSpecById(pending.back());
        pending.pop_back();
        // A reference may name a deck the content does not define; there is nothing to follow
        // then.
        if (!deck)
            continue;
        // Five is the length of "deck:", so the rest of the card is the deck's id.
        for (const std::string& card : deck->StartingCards())
            if (card.starts_with("deck:") && drawn.insert(card.substr(5)).second)
                pending.push_back(card.substr(5));
    }
    for (const auto& deck : _compendium.GetAllDeckSpecs())
        if (!drawn.contains(deck->Id()))
            Report("deck " + deck->Id() +
                   " is never drawn: no recipe or door that a run can come to deals from it");
}

void ContentReachability::CheckDoors() {
    // Taken from every recipe, reached or not. The set makes sure a door opened by several recipes
    // is reported once.
    std::set<PortalEffect> doors;
    for (const auto& recipe : _compendium.GetAllRecipesAsList())
        if (recipe->PortalEffect != PortalEffect::None)
            doors.insert(recipe->PortalEffect);
    for (const PortalEffect door : doors) {
        std::vector<std::shared_ptr<IDeckSpec>> decks;
        for (const std::string& deckId : ContentIndex::DoorDeckIds(door)) {
            // A null deck is stored too, so that every absent deck gets its own report before the
            // door is passed over.
            decks.push_back(_compendium.GetDeckSpecById(deckId));
            if (!decks.back())
                Report("door " + ContentIndex::DoorName(door) + " deals from deck " + deckId +
                       ", which the content lacks");
        }
        // DoorDealFault dereferences all three decks, so it must not see a null one.
        if (std::any_of(decks.begin(), decks.end(), [](const auto& deck) { return deck == nullptr; }))
            continue;
        // A fault at the start of a run is one late in it too, so it is told once.
        if (const auto fault = DoorDealFault(decks, false))
            Report("door " + ContentIndex::DoorName(door) + " cannot deal three distinct cards: " + *fault);
        else if (const auto lateFault = DoorDealFault(decks, true))
            Report("door " + ContentIndex::DoorName(door) +
                   " cannot deal three distinct cards once the cards that leave decks are in play: " +
                   *lateFault);
    }
}

// The map deals a card from the first deck, then deals again from the second
// until it differs from the first, and from the third until it differs from
// both: a deck with nothing else to give would be dealt from for ever.
std::optional<std::string>
ContentReachability::DoorDealFault(const std::vector<std::shared_ptr<IDeckSpec>>& decks, bool late) const {
    // Expects the three decks of one door, none of them null, in the order the map deals from
    // them. The lists run parallel to the decks.
    std::vector<std::vector<std::string>> cards;
    for (const auto& deck : decks)
        cards.push_back(_index.CardsDealtBy(*deck, late));
    // An empty id means that the deck can deal nothing. It is looked for first, because the
    // comparisons below would take it for one more distinct card.
    for (std::size_t i = 0; i < decks.size(); ++i)
        if (std::find(cards[i].begin(), cards[i].end(), "") != cards[i].end())
            return "deck " + decks[i]->Id() + " runs out of cards";
    // Tells whether every card of a deck is already taken, so that dealing again could not help.
    // It is also true of a deck without cards.
    const auto onlyFrom = [](const std::vector<std::string>& deck, const std::vector<std::string>& taken) {
        return std::all_of(deck.begin(), deck.end(), [&](const std::string& card) {
            return std::find(taken.begin(), taken.end(), card) != taken.end();
        });
    };
    // With {a, b} in the first deck and {a} in the second, a first deal of a leaves the second
    // nothing else, and that is the fault returned, even though a first deal of b would work.
    for (const std::string& first : cards[0]) {
        if (onlyFrom(cards[1], {first}))
            return "after " + decks[0]->Id() + " deals " + first + ", " + decks[1]->Id() +
                   " has no other card to deal";
        // The third deck is tried against each distinct pair. If the decks hold {a}, {a, b} and
        // {a, b}, the pair a and b leaves the third deck without a card.
        for (const std::string& second : cards[1])
            if (second != first && onlyFrom(cards[2], {first, second}))
                return "after " + decks[0]->Id() + " and " + decks[1]->Id() + " deal " + first + " and " +
                       second + ", " + decks[2]->Id() + " has no third card to deal";
    }
    return std::nullopt;
}

// Halts and deletions find a situation by its token's verb. A recipe that
// runs in the token of another verb (a non-additional alternative keeps the
// token it replaces) escapes every halt and deletion that names its own verb.
void ContentReachability::CheckTokens() {
    // One entry per pattern, so a recipe that both halts and deletes, or names several verbs,
    // appears more than once.
    std::vector<std::pair<std::string, const Recipe*>> patterns;
    for (const auto& recipe : _compendium.GetAllRecipesAsList()) {
        for (const auto& [pattern, _] : recipe->HaltVerb)
            patterns.emplace_back(pattern, recipe.get());
        for (const auto& [pattern, _] : recipe->DeleteVerb)
            patterns.emplace_back(pattern, recipe.get());
    }
    // Grouped by the recipe's own verb and the token it ran in, which gives one message per pair
    // of verbs instead of one per recipe.
    std::map<std::pair<std::string, std::string>, std::vector<const Reached*>> strays;
    for (const Reached& reached : _reached) {
        const std::string verb = VerbOf(*reached.recipe);
        // Equal names are the ordinary case. If a recipe of verb A replaces one of verb B, it runs
        // in B's token and is filed under {A, B}.
        if (reached.token != verb)
            strays[{verb, reached.token}].push_back(&reached);
    }
    for (const auto& [verbAndToken, recipes] : strays) {
        const auto& [verb, token] = verbAndToken;
        std::vector<const Recipe*> missing;
        // A pattern that names both verbs still finds the situation by its token, so what counts
        // is one that names the recipe's verb and not the token's. The search keeps a recipe with
        // several such patterns from being listed twice.
        for (const auto& [pattern, recipe] : patterns)
            if (VerbPattern::Names(pattern, verb) && !VerbPattern::Names(pattern, token) &&
                std::find(missing.begin(), missing.end(), recipe) == missing.end())
                missing.push_back(recipe);
        // A stray matters here when some halt or deletion would miss it.
        if (missing.empty())
            continue;
        std::vector<const Recipe*> strayRecipes;
        std::string entries;
        for (const Reached* reached : recipes) {
            strayRecipes.push_back(reached->recipe);
            // Shows where the chain crosses over from another verb. A recipe led to by one of its
            // own verb is further along the same chain and is left out of the entries, though it
            // is still named among the strays.
            if (reached->cause && VerbOf(*reached->cause) != verb)
                entries += (entries.empty() ? "" : ", ") + reached->cause->Id + " -> " + reached->recipe->Id;
        }
        Report("recipes of verb " + verb + " (" + Names(strayRecipes) + ") also run in the " + token +
               " token, which they enter through " + entries + "; the halts and deletions that name " + verb +
               " (" + Names(missing) + ") never reach them there");
    }
}

void ContentReachability::Report(std::string problem) {
    _problems.emplace_back(std::move(problem), ContentImportMessage::Problem);
}

} // namespace kestal
