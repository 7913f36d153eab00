#include "engine/AspectsInPlay.h"

#include "engine/IElementStacksManager.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"

namespace kestal {

namespace {

void AddStacks(AspectsDictionary& totals, const ElementStackList& stacks) {
    for (const auto& stack : stacks)
        totals.CombineAspects(AspectsInPlay::StackTotal(*stack));
}

} // namespace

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
}

void AspectsInPlay::NotifyStacksChangedIn(const IElementStacksManager& changed) {
    if (&changed == &_table)
        _onTable.reset();
    _extant.reset();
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
        auto totals = std::make_shared<AspectsDictionary>();
        for (const auto& situation : _situations.GetRegisteredSituations()) {
            AddStacks(*totals, situation->GetStartingStacks());
            AddStacks(*totals, situation->GetOngoingStacks());
            AddStacks(*totals, situation->GetStoredStacks());
            AddStacks(*totals, situation->GetOutputStacks());
        }
        totals->CombineAspects(*OnTable());
        _extant = std::move(totals);
    }
    return _extant;
}

AspectsDictionary AspectsInPlay::StackTotal(const IElementStack& stack) {
    AspectsDictionary total = stack.GetAspects(true);
    for (auto& [aspectId, level] : total)
        if (aspectId != stack.EntityId())
            level = AspectsDictionary::SaturatingMultiply(level, stack.Quantity());
    return total;
}

} // namespace kestal
