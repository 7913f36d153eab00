#include "tests/support/FakeTabletopManager.h"

#include "content/model/VerbPattern.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/Task.h"

#include <algorithm>
#include <limits>

namespace kestal::test {
namespace {

std::vector<std::shared_ptr<SituationController>> Situations() {
    auto catalogue = Registry().TryRetrieve<SituationsCatalogue>();
    return catalogue ? catalogue->GetRegisteredSituations()
                     : std::vector<std::shared_ptr<SituationController>>{};
}

int SaturatingMultiply(int a, int b) {
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>(
        std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A stack counts its own element by its quantity already; its other aspects
// count once per card.
void AddStackAspects(AspectsDictionary& totals, const IElementStack& stack) {
    AspectsDictionary scaled = stack.GetAspects(true);
    for (auto& [aspectId, level] : scaled)
        if (aspectId != stack.EntityId())
            level = SaturatingMultiply(level, stack.Quantity());
    totals.CombineAspects(scaled);
}

} // namespace

FakeTabletopManager::FakeTabletopManager(std::shared_ptr<const ICompendium> compendium)
    : _compendium(compendium), _table(std::make_unique<FakeTokenContainer>(compendium, ContainerKind::Table)),
      _stacksCatalogue(Registry().Retrieve<StackManagersCatalogue>()) {
    if (_stacksCatalogue)
        _stacksCatalogue->Subscribe(this);
}

FakeTabletopManager::~FakeTabletopManager() {
    if (_stacksCatalogue)
        _stacksCatalogue->Unsubscribe(this);
}

fw::Task FakeTabletopManager::EndGame(std::shared_ptr<Ending> ending, SituationController& endingSituation) {
    ++endGameCount;
    lastEnding = ending;
    calls.push_back("end " + (ending ? ending->Id : std::string()));
    if (onEndGame)
        onEndGame(ending, endingSituation);
    co_return;
}

fw::Task FakeTabletopManager::SaveGameAsync(bool, int slot, bool, std::function<void(bool)> onComplete,
                                            bool) {
    calls.push_back("save " + std::to_string(slot));
    if (onComplete)
        onComplete(true);
    co_return;
}

std::vector<TokenAndSlot>
FakeTabletopManager::FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill) {
    std::vector<TokenAndSlot> unfilled;
    for (const auto& pair : slotsToFill) {
        SituationController* situation = pair.Token ? pair.Token->SituationController() : nullptr;
        const auto spec = pair.RecipeSlot ? pair.RecipeSlot->GoverningSlotSpecification() : nullptr;
        const bool needsFilling = situation && !situation->IsRetired() && situation->IsOngoing() && spec &&
                                  spec->Greedy && !pair.RecipeSlot->Defunct() &&
                                  !pair.RecipeSlot->GetElementStackInSlot();
        if (!needsFilling)
            continue;
        const auto candidates = FindAllStacksForSlotSpecificationOnTabletop(*spec);
        if (candidates.empty()) {
            unfilled.push_back(pair);
            continue;
        }
        const Context greedy(Context::ActionSource::GreedySlot);
        const auto& card = candidates.front();
        card->SplitAllButNCardsToNewStack(1, greedy); // the rest stay on the table
        situation->NotifyGreedySlotAnim();
        pair.RecipeSlot->AcceptStack(card, greedy);
        situation->HandleOnGreedySlotAnimDone();
    }
    return unfilled;
}

void FakeTabletopManager::CloseAllSituationWindowsExcept(SituationController* except, bool instant) {
    for (const auto& situation : Situations())
        if (situation.get() != except)
            situation->CloseWindow(instant);
}

bool FakeTabletopManager::IsSituationWindowOpen() const {
    const auto situations = Situations();
    return std::any_of(situations.begin(), situations.end(),
                       [](const auto& situation) { return situation->IsOpen; });
}

void FakeTabletopManager::DecayStacksOnTable(float interval) {
    for (const auto& stack : TableStacks().GetStacks())
        if (stack->Decays())
            stack->Decay(interval);
}

void FakeTabletopManager::DecayStacksInResults(float interval) {
    for (const auto& situation : Situations())
        situation->TryDecayContents(interval);
}

void FakeTabletopManager::ShowVoderuMap(SituationController&, fw::GameObject&, PortalEffect portal) {
    calls.push_back("map " + std::to_string(static_cast<int>(portal)));
}

void FakeTabletopManager::BeginNewSituation(
    const SituationCreationCommand& command,
    const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage) {
    calls.push_back("begin " + command.GetBasicOrCreatedVerb()->Id());
    if (makeSituation)
        makeSituation(command, withStacksInStorage);
}

std::vector<std::shared_ptr<IElementStack>>
FakeTabletopManager::FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) {
    std::vector<std::shared_ptr<IElementStack>> fitting;
    for (const auto& stack : TableStacks().GetStacks())
        if (slot.GetSlotMatchForAspects(stack->GetAspects(true)).MatchType == SlotMatchForAspectsType::Okay)
            fitting.push_back(stack);
    return fitting;
}

AspectsInContext
FakeTabletopManager::GetAspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation) {
    auto situations = Situations();
    if (!_aspectTotals || !SameSituations(_aspectTotals->situations, situations))
        _aspectTotals = TotalAspects(TableStacks().GetStacks(), std::move(situations));
    return AspectsInContext(std::move(aspectsInSituation), _aspectTotals->table, _aspectTotals->extant);
}

FakeTabletopManager::AspectTotals
FakeTabletopManager::TotalAspects(const ElementStackList& tableStacks,
                                  std::vector<std::shared_ptr<SituationController>> situations) {
    auto table = std::make_shared<AspectsDictionary>();
    for (const auto& stack : tableStacks)
        AddStackAspects(*table, *stack);

    auto extant = std::make_shared<AspectsDictionary>();
    for (const auto& situation : situations)
        for (const auto& stacks : {situation->GetStartingStacks(), situation->GetOngoingStacks(),
                                   situation->GetStoredStacks(), situation->GetOutputStacks()})
            for (const auto& stack : stacks)
                AddStackAspects(*extant, *stack);
    extant->CombineAspects(*table);
    return {table, extant, {situations.begin(), situations.end()}};
}

// Weak references, so a situation made where a counted one was freed is
// still a different one.
bool FakeTabletopManager::SameSituations(const std::vector<std::weak_ptr<SituationController>>& counted,
                                         const std::vector<std::shared_ptr<SituationController>>& now) {
    return std::equal(
        counted.begin(), counted.end(), now.begin(), now.end(),
        [](const auto& was, const auto& is) { return !was.owner_before(is) && !is.owner_before(was); });
}

void FakeTabletopManager::PurgeElement(const std::string& elementId, int maxToPurge) {
    calls.push_back("purge " + elementId + " " + std::to_string(maxToPurge));
    const auto element = _compendium->GetElementById(elementId);
    if (!element)
        return;
    TableStacks().PurgeElement(*element, maxToPurge);
    for (const auto& situation : Situations())
        if (situation->SituationClock().State() == SituationState::Complete)
            situation->SituationWindow().GetResultsStacksManager().PurgeElement(*element, maxToPurge);
}

void FakeTabletopManager::ForMatchingSituations(const std::string& pattern, int max,
                                                const std::function<void(SituationController&)>& act) {
    int count = 0;
    for (const auto& situation : Situations()) {
        if (VerbPattern::Names(pattern, situation->GetTokenId()) && !situation->IsRetired()) {
            act(*situation);
            ++count;
        }
        if (count >= max)
            break;
    }
}

void FakeTabletopManager::HaltVerb(const std::string& verbId, int maxToHalt) {
    calls.push_back("halt " + verbId + " " + std::to_string(maxToHalt));
    ForMatchingSituations(verbId, maxToHalt, [](SituationController& situation) { situation.Halt(); });
}

void FakeTabletopManager::DeleteVerb(const std::string& verbId, int maxToDelete) {
    calls.push_back("delete " + verbId + " " + std::to_string(maxToDelete));
    ForMatchingSituations(verbId, maxToDelete, [](SituationController& situation) { situation.Retire(); });
}

} // namespace kestal::test
