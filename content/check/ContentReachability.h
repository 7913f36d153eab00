#pragma once

#include "content/check/CardForms.h"
#include "content/check/ContentIndex.h"
#include "content/check/ReachableRun.h"
#include "content/compendium/ContentImportMessage.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestal {

// Our content as a game, checked without playing it: from every legacy's
// start, with every chance taken as possible and every count as unlimited,
// every craftable recipe can start from the slots, every hint can show,
// every recipe and deck is reached, every ending is reachable and leads to a
// legacy, every legacy can end, every door a recipe opens deals three
// distinct cards, a verb's recipes do not run in a token whose halts and
// deletions miss them, and every id the code names exists. Each problem is
// one message naming the entity.
class ContentReachability {
public:
    explicit ContentReachability(const ICompendium& compendium);

    std::vector<ContentImportMessage> FindProblems();

private:
    struct Reached {
        const Recipe* recipe;
        std::string token;
        const Recipe* cause;
    };

    void ExploreEveryLegacy();
    void Gather(const Legacy& legacy, const ReachableRun& run);

    void CheckNamedIds();
    void CheckRecipes();
    void CheckCraftable(const Recipe& recipe);
    void CheckHint(const Recipe& recipe);
    std::string WhyNever(const Recipe& recipe, const std::string& problem, const char* chosen);
    void CheckEndings();
    void CheckDecks();
    void CheckDoors();
    std::optional<std::string> DoorDealFault(const std::vector<std::shared_ptr<IDeckSpec>>& decks,
                                             bool late) const;
    void CheckTokens();
    bool CarriedByAnyRun(std::string_view aspectId) const {
        return _aspectsCarried.contains(std::string(aspectId));
    }
    void Report(std::string problem);

    const ICompendium& _compendium;
    ContentIndex _index;
    CardForms _forms;

    // What the runs of all legacies together come to.
    std::vector<CardForms::FormId> _held;
    std::set<CardForms::FormId> _heldSet;
    std::set<std::string> _aspectsCarried;
    std::set<std::string> _tokens;
    std::set<const Recipe*> _startedFromSlots;
    std::set<const Recipe*> _executed;
    std::vector<Reached> _reached;
    std::set<std::pair<const Recipe*, std::string>> _reachedKeys;
    std::set<std::string> _decksDrawn;
    std::map<std::string, std::set<std::string>> _endingsByLegacy;

    std::vector<ContentImportMessage> _problems;
};

} // namespace kestal
