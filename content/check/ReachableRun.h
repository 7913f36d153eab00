#pragma once

#include "content/check/CardForms.h"
#include "content/check/ContentIndex.h"

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestal {

// Everything a run that starts from one legacy can come to: the cards it can
// hold, the verb tokens on its table, the recipes that can run in each token,
// the decks it draws and the endings it reaches. Every chance is taken as
// possible and every count as unlimited, so this holds more than any one run
// does; but what it lacks, no run can have. A recipe starts from the slots
// only when some cards its verb's slots can hold together meet its
// requirements.
class ReachableRun {
public:
    struct Execution {
        const Recipe* recipe;
        std::string token; // the verb token it runs in
        // Its alternatives and links follow. Not so for an additional
        // recipe that runs alongside another in the same token.
        bool leadsOn;
        const Recipe* cause; // the recipe that led to it; null when started from the slots or induced
    };

    ReachableRun(const ContentIndex& index, CardForms& forms);

    // The legacy's cards and starting verb, then everything that follows.
    void StartFrom(const Legacy& legacy);

    const std::vector<CardForms::FormId>& HeldCards() const { return _held; }
    bool Holds(std::string_view elementId) const { return _elements.contains(std::string(elementId)); }
    // Some card the run can hold carries the aspect (or is the element).
    bool Carries(std::string_view aspectId) const { return _aspectsCarried.contains(std::string(aspectId)); }
    const std::set<std::string>& Tokens() const { return _tokens; }
    const std::vector<Execution>& Executions() const { return _executions; }
    // The craftable recipes that cards in their verb's slots can start.
    const std::set<const Recipe*>& StartedFromSlots() const { return _startedFromSlots; }
    const std::set<std::string>& Endings() const { return _endings; }
    const std::set<std::string>& DecksDrawn() const { return _decksDrawn; }

private:
    void Settle();
    void StartCraftableRecipes();
    void FollowOn(Execution execution);
    void ApplyCardRules();
    void ApplyCrossTriggers(const Element& element);
    void ApplyMutationEffects();
    void StartInductions(const std::string& aspectId);

    bool CanRun(const Recipe& recipe) const;
    void Run(const Recipe& recipe, const std::string& token, bool leadsOn, const Recipe* cause);
    void ApplyEffects(const Recipe& recipe);
    void Draw(const std::string& deckId);
    void Hold(const std::string& elementId);
    void Mutate(const Element& element, const std::string& aspectId, int level);
    void HoldForm(CardForms::FormId form);
    void AddToken(const std::string& verbId);

    const ContentIndex& _index;
    CardForms& _forms;
    bool _changed = false;

    std::unordered_set<std::string> _elements;
    std::vector<const Element*> _elementsInOrder;
    // Element id -> the mutations its cards can come to carry.
    std::unordered_map<std::string, AspectsDictionary> _mutations;
    std::vector<CardForms::FormId> _held;
    std::unordered_set<CardForms::FormId> _heldSet;
    std::unordered_set<std::string> _aspectsCarried;
    // Aspects executed recipes add: catalysts of cross-triggers, and inducers.
    std::set<std::string> _recipeAspects;
    std::vector<const Recipe*> _mutatingRecipes;

    std::set<std::string> _tokens;
    std::vector<Execution> _executions;
    std::set<std::tuple<const Recipe*, std::string, bool>> _executionKeys;
    std::set<const Recipe*> _startedFromSlots;
    // Craftable recipe -> how many cards the run held when it was last
    // found not to start: with no new card, it cannot start now either.
    std::unordered_map<const Recipe*, std::size_t> _triedWithCards;
    std::set<std::string> _endings;
    std::set<std::string> _decksDrawn;
};

} // namespace kestal
