/*
 * Answers requests for aspect totals from kept results and recounts only when asked. The
 * notifications do no counting: they drop the stale totals and note which cards may have changed.
 * Extant then runs CountSituations, which renews the stale counts, SumSituations, which adds them
 * up, and WithTable, which joins the sum with the table's total. That order is fixed, because
 * SumSituations needs to know how many counts at the front still match the sum it holds.
 */
#include "engine/AspectsInPlay.h"

#include "engine/IElementStacksManager.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"

#include <algorithm>
#include <functional>

namespace kestal {

namespace {

// Adds one stack's share (see StackTotal) straight into the totals: the
// stack's aspects are a copy already, so their ids move into the totals
// instead of being copied again.
void AddStack(AspectsDictionary& totals, const IElementStack& stack) {
    AspectsDictionary aspects = stack.GetAspects(true);
    const std::string self = stack.EntityId();
    const int quantity = stack.Quantity();
    for (auto& [aspectId, level] : aspects) {
        // A stack of 3 whose own element stands at 3 and another aspect at 2 adds 3 and 6.
        // Multiplying the own element too would count the quantity twice.
        const int share = aspectId == self ? level : AspectsDictionary::SaturatingMultiply(level, quantity);
        if (int* existing = totals.Find(aspectId))
            *existing = AspectsDictionary::SaturatingAdd(*existing, share);
        else
            totals.Set(std::move(aspectId), share);
    }
}

void AddStacks(AspectsDictionary& totals, const ElementStackList& stacks) {
    for (const auto& stack : stacks)
        AddStack(totals, *stack);
}

// The situation's cards in the order they are counted: its starting slots,
// ongoing slot, storage and results.
ElementStackList StacksOf(const SituationController& situation) {
    ElementStackList stacks = situation.GetStartingStacks();
    for (ElementStackList part :
         {situation.GetOngoingStacks(), situation.GetStoredStacks(), situation.GetOutputStacks()})
        stacks.insert(stacks.end(), std::make_move_iterator(part.begin()),
                      std::make_move_iterator(part.end()));
    return stacks;
}

// Compares identity and order only. A card whose quantity or aspects changed still looks the same
// here, which is why MayHaveChanged is asked as well.
bool SameStacks(const std::vector<const IElementStack*>& counted, const ElementStackList& now) {
    return std::equal(counted.begin(), counted.end(), now.begin(), now.end(),
                      [](const IElementStack* left, const auto& right) { return left == right.get(); });
}

// The situations' total with the table's added: the situations' aspects
// first, in their order, then those only the table has, in the table's.
// Each situation aspect is looked up in the table's total (kept, with its
// index, while the table stands) rather than each of the table's many
// aspects in a fresh copy.
AspectsDictionary WithTable(const AspectsDictionary& situations, const AspectsDictionary& table) {
    // The address of each table level, in the table's order, so that a pointer from Find can be
    // turned back into a position. The binary search below needs these addresses to rise, so the
    // entries must lie in memory in the order they are iterated.
    std::vector<const int*> tableLevels;
    tableLevels.reserve(table.size());
    for (const auto& entry : table)
        tableLevels.push_back(&entry.second);
    std::vector<bool> counted(tableLevels.size(), false);

    AspectsDictionary totals;
    totals.Reserve(situations.size() + table.size());
    for (const auto& [aspectId, level] : situations) {
        int sum = level;
        if (const int* onTable = table.Find(aspectId)) {
            sum = AspectsDictionary::SaturatingAdd(level, *onTable);
            const auto at = std::lower_bound(tableLevels.begin(), tableLevels.end(), onTable, std::less<>());
            // Marks the entry as already added, so the second loop passes over it. Situations with
            // x 2 and y 1 and a table with y 3 and z 4 give x 2, y 4, z 4.
            counted[static_cast<std::size_t>(at - tableLevels.begin())] = true;
        }
        totals.AppendNew({aspectId, sum});
    }
    std::size_t position = 0;
    for (const auto& [aspectId, level] : table)
        if (!counted[position++])
            totals.AppendNew({aspectId, level});
    return totals;
}

} // namespace

// A situation joining or leaving drops only the extant totals. The table's total and the counts of
// the other situations still hold.
AspectsInPlay::AspectsInPlay(const IElementStacksManager& table, StackManagersCatalogue& stackManagers,
                             SituationsCatalogue& situations)
    : _table(table), _stackManagers(stackManagers), _situations(situations),
      _situationsChanged(situations.MembershipChanged().Connect([this] { _extant.reset(); })) {
    _stackManagers.Subscribe(this);
}

AspectsInPlay::~AspectsInPlay() {
    _stackManagers.Unsubscribe(this);
}

void AspectsInPlay::NotifyStacksChanged() {
    _onTable.reset();
    _extant.reset();
    // The source of the change is unknown, so no count can be reused at the next recount.
    _everythingChanged = true;
}

void AspectsInPlay::NotifyStacksChangedIn(const IElementStacksManager& changed) {
    _extant.reset();
    // The table's cards belong to no situation's count, so nothing is noted for them. For other
    // containers, a card that has already left is missing from the noted ones, but SameStacks then
    // sees that the situation's list differs.
    if (&changed == &_table) {
        _onTable.reset();
        return;
    }
    // The container's cards are noted now: it may be gone by the recount.
    if (!_everythingChanged)
        for (const auto& stack : changed.GetStacks())
            _changedStacks.insert(stack.get());
}

AspectsInContext AspectsInPlay::InContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation) {
    return AspectsInContext(std::move(aspectsInSituation), OnTable(), Extant());
}

std::shared_ptr<const AspectsDictionary> AspectsInPlay::OnTable() {
    if (!_onTable) {
        auto totals = std::make_shared<AspectsDictionary>();
        AddStacks(*totals, _table.GetStacks());
        _onTable = std::move(totals);
    }
    return _onTable;
}

std::shared_ptr<const AspectsDictionary> AspectsInPlay::Extant() {
    if (!_extant) {
        const bool situationsChanged = SumSituations(CountSituations());
        std::shared_ptr<const AspectsDictionary> table = OnTable();
        // Comparing pointers is enough for the table, since OnTable makes a new dictionary at each
        // recount. _lastExtantTable keeps the old one alive, so a new one cannot turn up at its
        // address. If nothing differs, the same extant dictionary is handed out again.
        if (situationsChanged || !_lastExtant || table != _lastExtantTable) {
            _lastExtant = std::make_shared<const AspectsDictionary>(WithTable(_situationsTotal, *table));
            _lastExtantTable = std::move(table);
        }
        _extant = _lastExtant;
    }
    return _extant;
}

bool AspectsInPlay::MayHaveChanged(const SituationCount& count) const {
    return _everythingChanged ||
           std::any_of(count.stacks.begin(), count.stacks.end(),
                       [this](const auto* stack) { return _changedStacks.contains(stack); });
}

std::size_t AspectsInPlay::CountSituations() {
    const auto situations = _situations.GetRegisteredSituations();
    std::vector<SituationCount> counts;
    counts.reserve(situations.size());
    std::size_t unchanged = 0;
    bool stillUnchanged = true;
    for (std::size_t at = 0; at < situations.size(); ++at) {
        const SituationController* situation = situations[at].get();
        const ElementStackList stacks = StacksOf(*situation);
        // The count kept for this situation, usually at the same place.
        auto kept = at < _counts.size() && _counts[at].situation == situation
                        ? _counts.begin() + static_cast<std::ptrdiff_t>(at)
                        : std::find_if(_counts.begin(), _counts.end(), [&](const SituationCount& count) {
                              return count.situation == situation;
                          });
        const bool reusable =
            kept != _counts.end() && SameStacks(kept->stacks, stacks) && !MayHaveChanged(*kept);
        if (reusable) {
            counts.push_back(std::move(*kept));
            // Moving the count leaves this pointer as it was. Cleared, the emptied entry cannot be
            // found and reused a second time.
            kept->situation = nullptr;
        } else {
            SituationCount& count = counts.emplace_back();
            count.situation = situation;
            count.stacks.reserve(stacks.size());
            for (const auto& stack : stacks) {
                count.stacks.push_back(stack.get());
                AddStack(count.totals, *stack);
            }
        }
        // A reused count at another index also ends the run, as the sum was made in the old order.
        stillUnchanged =
            stillUnchanged && reusable && kept == _counts.begin() + static_cast<std::ptrdiff_t>(at);
        // With three counts summed and the second one recounted, the answer is 1, although the
        // third was reused.
        if (stillUnchanged && at < _summedCounts)
            unchanged = at + 1;
    }
    _counts = std::move(counts);
    // The notes are dropped only here, because MayHaveChanged reads them for every situation in
    // the loop.
    _changedStacks.clear();
    _everythingChanged = false;
    return unchanged;
}

bool AspectsInPlay::SumSituations(std::size_t unchangedCounts) {
    bool changed = false;
    // The sum can be added to but not taken from, so a summed count that changed, moved or left
    // means starting over. With 3 summed and 3 unchanged, a fourth is simply added; with 2
    // unchanged, all are summed again.
    if (unchangedCounts < _summedCounts) {
        _situationsTotal.Clear();
        unchangedCounts = 0;
        changed = true;
    }
    for (std::size_t at = unchangedCounts; at < _counts.size(); ++at) {
        // An empty total cannot alter the sum, so a situation without cards that joins at the end
        // lets Extant keep its last dictionary.
        changed = changed || !_counts[at].totals.empty();
        _situationsTotal.CombineAspects(_counts[at].totals);
    }
    _summedCounts = _counts.size();
    return changed;
}

AspectsDictionary AspectsInPlay::StackTotal(const IElementStack& stack) {
    AspectsDictionary total;
    AddStack(total, stack);
    return total;
}

} // namespace kestal
