#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/AspectsInContext.h"
#include "engine/IStacksChangeSubscriber.h"
#include "framework/Signal.h"
#include "seams/IElementStack.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace kestal {

class IElementStacksManager;
class SituationController;
class SituationsCatalogue;
class StackManagersCatalogue;

// The aspect totals of the cards on the table and of every card in play (the
// table's and those in every situation's slots, storage and results), which
// every situation asks for on every beat. Both are kept until they may have
// changed: any stack change the stacks catalogue reports makes the extant
// totals stale, and the table's too unless the change is known to be in
// another container (a large table is not recounted for each card a
// situation takes while a save loads); a situation joining or leaving the
// situations catalogue makes the extant totals stale. The totals are handed
// out shared and never changed afterwards; a recount makes new dictionaries,
// so an AspectsInContext taken earlier keeps what it saw.
//
// A recount of the extant totals counts again only the situations whose
// cards may have changed: each situation's own total is kept with the cards
// it was counted from, and it stands while the situation holds the same
// cards in the same order and none of them was in a container that reported
// a change since. A load that sets up one situation after another so counts
// each situation's cards once, not once for every situation after it.
class AspectsInPlay : public IStacksChangeSubscriber {
public:
    // table holds the cards on the table. All three must outlive this.
    AspectsInPlay(const IElementStacksManager& table, StackManagersCatalogue& stackManagers,
                  SituationsCatalogue& situations);
    ~AspectsInPlay() override;
    AspectsInPlay(const AspectsInPlay&) = delete;
    AspectsInPlay& operator=(const AspectsInPlay&) = delete;

    // The situation's own aspects with the table's and the extant totals.
    AspectsInContext InContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation);
    std::shared_ptr<const AspectsDictionary> OnTable();
    std::shared_ptr<const AspectsDictionary> Extant();

    void NotifyStacksChanged() override;
    void NotifyStacksChangedIn(const IElementStacksManager& changed) override;

    // One stack's share of a total: its own element as the stack counts it
    // (its quantity already), each other aspect once per card.
    static AspectsDictionary StackTotal(const IElementStack& stack);

private:
    // One situation's cards as last counted, by identity only (never
    // followed), and their total.
    struct SituationCount {
        const SituationController* situation = nullptr;
        std::vector<const IElementStack*> stacks;
        AspectsDictionary totals;
    };

    // Brings every situation's count up to date; returns how many of the
    // counts at the front are as they were when the situations were last
    // summed.
    std::size_t CountSituations();
    bool MayHaveChanged(const SituationCount& count) const;
    // Whether the sum may differ from the one before.
    bool SumSituations(std::size_t unchangedCounts);

    const IElementStacksManager& _table;
    StackManagersCatalogue& _stackManagers;
    SituationsCatalogue& _situations;
    fw::Connection _situationsChanged;
    // Null while stale.
    std::shared_ptr<const AspectsDictionary> _onTable;
    std::shared_ptr<const AspectsDictionary> _extant;
    // The extant totals last made and the table's they were made with: a
    // situation that joins holding no cards (each running one of a load, as
    // it is set up) leaves them as they were.
    std::shared_ptr<const AspectsDictionary> _lastExtant;
    std::shared_ptr<const AspectsDictionary> _lastExtantTable;

    std::vector<SituationCount> _counts;
    // The cards of the containers that reported a change since the last
    // recount; every count is stale when a change came from anywhere.
    std::unordered_set<const IElementStack*> _changedStacks;
    bool _everythingChanged = true;
    // The sum of the first _summedCounts counts, in the situations' order.
    AspectsDictionary _situationsTotal;
    std::size_t _summedCounts = 0;
};

} // namespace kestal
