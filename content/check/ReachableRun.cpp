/*
 * Works out everything a single start can lead to, by applying the rules again and again until a
 * pass adds nothing. StartFrom lays down the first token and cards, and Settle then starts recipes
 * from the slots, follows their alternatives and links, and applies decay, cross-triggers,
 * mutations and inductions. Cards, tokens and executions are added and not taken away, so the
 * order in which things are found does not close off a path. Run, HoldForm and AddToken raise the
 * shared flag that asks Settle for another pass.
 */
#include "content/check/ReachableRun.h"

#include "content/check/RecipeRequirements.h"
#include "content/check/SlotCombinations.h"
#include "content/util/NumberParsing.h"

#include <optional>

namespace kestal {
namespace {

// An additive mutation can be applied again and again, so its level can
// pass any threshold the content asks for.
constexpr int AddedWithoutLimit = 1000;
// Past this many mutations of one element, cards are taken with each one
// alone or with all of them, instead of every mix.
constexpr std::size_t MostMutationsMixed = 4;

// A link with no chance and no challenge to raise it never fires.
bool CanFire(const LinkedRecipeDetails& link) {
    return link.Chance() > 0 || !link.Challenges().empty();
}

std::vector<AspectsDictionary> MixesOf(const AspectsDictionary& mutations) {
    // The entries are copied into a vector because the mixes pick them by position.
    const std::vector<AspectsDictionary::Entry> entries(mutations.begin(), mutations.end());
    std::vector<AspectsDictionary> mixes;
    const auto mix = [&](auto chosen) {
        AspectsDictionary mutation;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (chosen(i))
                mutation.Set(entries[i].first, entries[i].second);
        mixes.push_back(std::move(mutation));
    };
    if (entries.size() <= MostMutationsMixed) {
        // Each bit stands for one mutation, so three mutations give masks 1 to 7 and seven mixes,
        // and four give fifteen. Mask 0 is left out, since Hold has already added the element
        // without mutations.
        for (unsigned mask = 1; mask < (1u << entries.size()); ++mask)
            mix([mask](std::size_t entry) { return ((mask >> entry) & 1u) != 0; });
        return mixes;
    }
    // Five mutations give six mixes: each one alone, then all five together.
    for (std::size_t one = 0; one < entries.size(); ++one)
        mix([one](std::size_t entry) { return entry == one; });
    mix([](std::size_t) { return true; });
    return mixes;
}

} // namespace

// The index and the forms are kept by reference and must outlive the run. The forms may hold cards
// from earlier runs; what this run can hold is tracked separately.
ReachableRun::ReachableRun(const ContentIndex& index, CardForms& forms) : _index(index), _forms(forms) {}

void ReachableRun::StartFrom(const Legacy& legacy) {
    AddToken(legacy.StartingVerbId);
    // A count of zero or less gives no card, and a larger count gives the same as one, because the
    // run does not keep quantities.
    for (const auto& [elementId, count] : legacy.Effects)
        if (count > 0)
            Hold(elementId);
    Settle();
}

void ReachableRun::Settle() {
    do {
        // Lowered before the work, so that a change in any step, the last one included, brings
        // another pass. The loop ends because repeated finds do not raise the flag again.
        _changed = false;
        StartCraftableRecipes();
        // By index and by value: following on adds executions.
        for (std::size_t i = 0; i < _executions.size(); ++i)
            if (_executions[i].leadsOn)
                FollowOn(_executions[i]);
        ApplyCardRules();
    } while (_changed);
}

void ReachableRun::StartCraftableRecipes() {
    const std::vector<std::string> tokens(_tokens.begin(), _tokens.end());
    for (const std::string& token : tokens) {
        const auto verb = _index.Compendium().GetVerbById(token);
        // A transient verb may hold a token, but no recipe is started from its slots here.
        if (!verb || verb->Transient())
            continue;
        std::optional<SlotCombinations> combinations;
        for (const Recipe* recipe : _index.RecipesOfVerb(token)) {
            // A recipe that has started once needs no second try, since its token is the one of
            // its own verb each time.
            if (!recipe->Craftable || recipe->HintOnly || _startedFromSlots.contains(recipe))
                continue;
            // Forms are appended and not removed, so their number shows whether the cards have
            // changed since the last try. A recipe that failed with 12 forms is passed over until
            // there are 13 or more.
            const auto [tried, firstTry] = _triedWithCards.try_emplace(recipe, _held.size());
            if (!firstTry && tried->second == _held.size())
                continue;
            tried->second = _held.size();
            if (!CanRun(*recipe))
                continue;
            if (!combinations)
                combinations.emplace(_forms, _held, *verb);
            const bool startable =
                combinations->Any(RecipeRequirements::AspectsRead(*recipe), {&recipe->Requirements, {}},
                                  [&](const auto& sum) { return RecipeRequirements::MetBy(*recipe, sum); });
            if (startable) {
                _startedFromSlots.insert(recipe);
                Run(*recipe, token, true, nullptr);
            }
        }
    }
}

// The rules' order of execution: a non-additional alternative replaces the
// recipe in its token; an additional one runs beside it, in the same token
// when it is of the same verb and in a new situation of its own verb when
// not; a link follows in the same token.
void ReachableRun::FollowOn(Execution execution) {
    const Recipe& recipe = *execution.recipe;
    const std::string verb = recipe.ActionId.value_or("");
    for (const auto& alternative : recipe.AlternativeRecipes) {
        // An alternative may name an unknown recipe; it is passed over, as is one that cannot fire
        // or whose needs no card of this run can meet.
        const Recipe* next = _index.RecipeById(alternative.Id());
        if (!next || !CanFire(alternative) || !CanRun(*next))
            continue;
        const std::string nextVerb = next->ActionId.value_or("");
        if (!alternative.Additional()) {
            Run(*next, execution.token, true, &recipe);
        } else if (nextVerb == verb) {
            // Recorded as not leading on: its effects count, but Settle does not follow its own
            // alternatives and links from this execution.
            Run(*next, execution.token, false, &recipe);
        } else {
            // The new situation brings its own token, so the recipes of that verb can be tried
            // from the slots in the next pass.
            AddToken(nextVerb);
            Run(*next, nextVerb, true, &recipe);
        }
    }
    // Links are followed whether or not an alternative could replace the recipe, because both
    // outcomes are taken as possible.
    for (const auto& link : recipe.LinkedRecipes) {
        const Recipe* next = _index.RecipeById(link.Id());
        if (next && CanFire(link) && CanRun(*next))
            Run(*next, execution.token, true, &recipe);
    }
}

void ReachableRun::ApplyCardRules() {
    // By index: decay and cross-triggers bring new elements.
    for (std::size_t i = 0; i < _elementsInOrder.size(); ++i) {
        const Element& element = *_elementsInOrder[i];
        // The card it decays from stays held as well, since a run may use it before it decays.
        if (element.DecayTo && !element.DecayTo->empty())
            Hold(*element.DecayTo);
        ApplyCrossTriggers(element);
    }
    ApplyMutationEffects();
    // The merged copy stays fixed while inductions run and bring new aspects. Those are seen in
    // the next pass, which is certain to come because a new form or execution raises the flag.
    std::set<std::string> inducers(_aspectsCarried.begin(), _aspectsCarried.end());
    inducers.insert(_recipeAspects.begin(), _recipeAspects.end());
    for (const std::string& aspectId : inducers)
        StartInductions(aspectId);
}

// Catalysts are the aspects of any card the run can hold, since any of them
// may share a situation's storage, and the aspects executed recipes add.
void ReachableRun::ApplyCrossTriggers(const Element& element) {
    const auto present = [&](const std::string& catalyst) {
        return Carries(catalyst) || _recipeAspects.contains(catalyst);
    };
    for (const auto& [catalyst, morphs] : element.XTriggers) {
        if (!present(catalyst))
            continue;
        for (const MorphDetails& morph : morphs) {
            if (morph.Chance <= 0)
                continue;
            // Any effect other than a mutation brings the named card, and the original stays held
            // beside it. A mutation is set to the unlimited level, because the trigger can fire on
            // the same card repeatedly.
            if (morph.MorphEffect != MorphEffectType::Mutate)
                Hold(morph.Id);
            else if (morph.Level > 0)
                Mutate(element, morph.Id, AddedWithoutLimit);
        }
    }
    // A mutation's own element may trigger too: it spawns a card, or turns
    // into (or adds) another mutation of the same card.
    const auto found = _mutations.find(element.Id);
    if (found == _mutations.end())
        return;
    // Copied because Mutate writes to this same dictionary inside the loop. A mutation added here
    // has its own triggers examined in a later pass.
    const AspectsDictionary mutations = found->second;
    for (const auto& [aspectId, _] : mutations) {
        const Element* mutationElement = _index.ElementById(aspectId);
        if (!mutationElement)
            continue;
        for (const auto& [catalyst, morphs] : mutationElement->XTriggers) {
            if (!present(catalyst))
                continue;
            for (const MorphDetails& morph : morphs) {
                if (morph.Chance <= 0)
                    continue;
                // Unlike the element's own triggers above, every effect other than a spawn is
                // treated here as a mutation of the carrying card.
                if (morph.MorphEffect == MorphEffectType::Spawn)
                    Hold(morph.Id);
                else if (morph.Level > 0)
                    Mutate(element, morph.Id, AddedWithoutLimit);
            }
        }
    }
}

void ReachableRun::ApplyMutationEffects() {
    // Goes over all mutating recipes in each pass, so a card found after the recipe ran is mutated
    // too. A recipe listed twice changes nothing, as Mutate ignores a level already reached.
    for (const Recipe* recipe : _mutatingRecipes) {
        for (const MutationEffect& effect : recipe->MutationEffects) {
            // A mutation that does not raise a level is skipped; the unmutated and less mutated
            // forms remain held anyway.
            if (effect.MutationLevel <= 0)
                continue;
            // A fixed mutation of 2 stays at 2 however often it is applied, while an additive one
            // of 2 is taken as 1000.
            const int level = effect.Additive ? AddedWithoutLimit : effect.MutationLevel;
            // By index: mutating adds forms.
            for (std::size_t i = 0; i < _held.size(); ++i)
                if (_forms.AspectsOf(_held[i]).Contains(effect.FilterOnAspectId))
                    Mutate(_forms.ElementOf(_held[i]), effect.MutateAspectId, level);
        }
    }
}

void ReachableRun::StartInductions(const std::string& aspectId) {
    const Element* inducer = _index.ElementById(aspectId);
    if (!inducer)
        return;
    for (const auto& induction : inducer->Induces) {
        const Recipe* recipe = _index.RecipeById(induction.Id());
        // An induced recipe opens a situation of its own, so it needs a verb to give that
        // situation a token.
        if (!recipe || !recipe->ActionId || !CanFire(induction))
            continue;
        AddToken(*recipe->ActionId);
        Run(*recipe, *recipe->ActionId, true, nullptr);
    }
}

bool ReachableRun::CanRun(const Recipe& recipe) const {
    return RecipeRequirements::CanEverHold(recipe,
                                           [this](std::string_view aspectId) { return Carries(aspectId); });
}

void ReachableRun::Run(const Recipe& recipe, const std::string& token, bool leadsOn, const Recipe* cause) {
    // Whether it leads on is part of the key, so a recipe first run beside another in a token can
    // be recorded again when it takes that token over, and is then followed.
    if (!_executionKeys.emplace(&recipe, token, leadsOn).second)
        return;
    _executions.push_back({&recipe, token, leadsOn, cause});
    _changed = true;
    ApplyEffects(recipe);
}

void ReachableRun::ApplyEffects(const Recipe& recipe) {
    for (const auto& [elementId, quantity] : recipe.Effects) {
        // A quantity read from an aspect may be anything.
        const auto number = ParseIntAllowingBlanks(quantity);
        if (!number || *number > 0)
            Hold(elementId);
    }
    for (const auto& [deckId, draws] : recipe.DeckEffects)
        if (draws > 0)
            Draw(deckId);
    if (recipe.EndingFlag)
        _endings.insert(*recipe.EndingFlag);
    if (recipe.PortalEffect != PortalEffect::None)
        for (const std::string& deckId : ContentIndex::DoorDeckIds(recipe.PortalEffect))
            Draw(deckId);
    for (const auto& [aspectId, level] : recipe.Aspects)
        if (level > 0)
            _recipeAspects.insert(aspectId);
    // Set aside instead of applied at once, because the mutations must also reach cards the run
    // finds later.
    if (!recipe.MutationEffects.empty())
        _mutatingRecipes.push_back(&recipe);
}

void ReachableRun::Draw(const std::string& deckId) {
    const auto deck = _index.Compendium().GetDeckSpecById(deckId);
    // An unknown deck is not recorded as drawn, and a known one is dealt from once.
    if (!deck || !_decksDrawn.insert(deckId).second)
        return;
    // Both stages are gathered, because a card such as the default may turn up late when the
    // deck's own cards are gone.
    for (const bool late : {false, true})
        for (const std::string& card : _index.CardsDealtBy(*deck, late))
            Hold(card);
}

void ReachableRun::Hold(const std::string& elementId) {
    const Element* element = _index.ElementById(elementId);
    // An id that is no element of the content is passed over. The set keeps an element from being
    // queued twice for the card rules.
    if (!element || !_elements.insert(elementId).second)
        return;
    _elementsInOrder.push_back(element);
    // The plain form comes first; mutated ones are added by Mutate.
    HoldForm(_forms.FormOf(*element, {}));
}

void ReachableRun::Mutate(const Element& element, const std::string& aspectId, int level) {
    AspectsDictionary& mutations = _mutations[element.Id];
    // Levels go up and not down: once an additive effect has set 1000, a fixed 2 for the same
    // aspect returns here.
    if (mutations.AspectValue(aspectId) >= level)
        return;
    mutations.Set(aspectId, level);
    // All mixes are made anew, since the raised level changes each one that contains it. Forms
    // with the former level stay held.
    for (const AspectsDictionary& mix : MixesOf(mutations))
        HoldForm(_forms.FormOf(element, mix));
}

void ReachableRun::HoldForm(CardForms::FormId form) {
    if (!_heldSet.insert(form).second)
        return;
    _held.push_back(form);
    // Kept up to date with each new form, so CanRun and the cross-triggers can ask for an aspect
    // without going through all the cards.
    for (const auto& [aspectId, level] : _forms.AspectsOf(form))
        if (level > 0)
            _aspectsCarried.insert(aspectId);
    _changed = true;
}

void ReachableRun::AddToken(const std::string& verbId) {
    // A recipe or legacy without a verb id adds no token.
    if (!verbId.empty() && _tokens.insert(verbId).second)
        _changed = true;
}

} // namespace kestal
