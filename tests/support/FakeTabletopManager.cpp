/*
 * Carries out the table's rules operations on a container of cards and a catalogue of situations,
 * with no scene behind them. Aspect queries and greedy slots are handed to engine helpers that
 * share the same table and catalogue, and halting or deleting picks its targets through one
 * pattern matcher. Operations that write to the call log do so before they act, so the log keeps
 * the order in which effects began, including those that one effect sets off in another.
 */
#include "tests/support/FakeTabletopManager.h"

#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "engine/VerbPatternMatches.h"
#include "framework/Task.h"

#include <algorithm>

namespace kestal::test {

// Members are built in the order of their declaration, which puts the table, the stacks catalogue
// and the random source ahead of the two helpers that take references to them. The stacks
// catalogue must already be registered, since it is dereferenced here.
FakeTabletopManager::FakeTabletopManager(std::shared_ptr<const ICompendium> compendium,
                                         SituationsCatalogue& situations)
    : _compendium(compendium), _situations(situations),
      _stacksCatalogue(Registry().Retrieve<StackManagersCatalogue>()),
      _table(std::make_unique<FakeTokenContainer>(compendium, ContainerKind::Table)),
      _aspectsInPlay(_table->GetElementStacksManager(), *_stacksCatalogue, situations),
      _greedySlots(_table->GetElementStacksManager(), situations, random) {}

FakeTabletopManager::~FakeTabletopManager() = default;

fw::Task FakeTabletopManager::EndGame(std::shared_ptr<Ending> ending, SituationController& endingSituation) {
    // Count, ending and log entry are written before the hook runs, so the hook can read them. A
    // null ending is accepted and logged as "end " with nothing after it.
    ++endGameCount;
    lastEnding = ending;
    calls.push_back("end " + (ending ? ending->Id : std::string()));
    if (onEndGame)
        onEndGame(ending, endingSituation);
    co_return;
}

fw::Task FakeTabletopManager::SaveGameAsync(bool, int slot, bool, std::function<void(bool)> onComplete,
                                            bool) {
    // Nothing is written to disk: slot 3 adds "save 3" to the log, and the callback, if there is
    // one, is told the save succeeded.
    calls.push_back("save " + std::to_string(slot));
    if (onComplete)
        onComplete(true);
    co_return;
}

std::vector<TokenAndSlot>
FakeTabletopManager::FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill) {
    return _greedySlots.FillTheseSlotsWithFreeStacks(
        slotsToFill,
        [](const std::shared_ptr<IElementStack>& card, const TokenAndSlot& pair, SituationController*) {
            // The token must have a controller, as it is dereferenced unchecked. The order copies
            // an animated move with no time between its steps: the situation hears of the start,
            // the card lands in the slot, and then the situation hears of the end.
            SituationController& situation = *pair.Token->SituationController();
            situation.NotifyGreedySlotAnim();
            pair.RecipeSlot->AcceptStack(card, Context(Context::ActionSource::GreedySlot));
            situation.HandleOnGreedySlotAnimDone();
        });
}

void FakeTabletopManager::CloseAllSituationWindowsExcept(SituationController* except, bool instant) {
    // Compared by address, so passing null closes the windows of all registered situations.
    for (const auto& situation : _situations.GetRegisteredSituations())
        if (situation.get() != except)
            situation->CloseWindow(instant);
}

bool FakeTabletopManager::IsSituationWindowOpen() const {
    // The list is fetched once and kept, so that both iterators given to any_of belong to the same
    // container.
    const auto situations = _situations.GetRegisteredSituations();
    return std::any_of(situations.begin(), situations.end(),
                       [](const auto& situation) { return situation->IsOpen; });
}

void FakeTabletopManager::DecayStacksOnTable(float interval) {
    // Covers cards lying on the table; those held by situations decay through
    // DecayStacksInResults.
    for (const auto& stack : TableStacks().GetStacks())
        if (stack->Decays())
            stack->Decay(interval);
}

void FakeTabletopManager::DecayStacksInResults(float interval) {
    for (const auto& situation : _situations.GetRegisteredSituations())
        situation->TryDecayContents(interval);
}

void FakeTabletopManager::ShowVoderuMap(SituationController&, fw::GameObject&, PortalEffect portal) {
    // The portal is logged as its numeric value, so one whose value is 2 gives "map 2".
    calls.push_back("map " + std::to_string(static_cast<int>(portal)));
}

void FakeTabletopManager::BeginNewSituation(
    const SituationCreationCommand& command,
    const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage) {
    // Logged before the maker runs, so "begin" comes ahead of anything the new situation itself
    // causes. The command must yield a verb, because its id is read without a check.
    calls.push_back("begin " + command.GetBasicOrCreatedVerb()->Id());
    if (makeSituation)
        makeSituation(command, withStacksInStorage);
}

std::vector<std::shared_ptr<IElementStack>>
FakeTabletopManager::FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) {
    return _greedySlots.FindAllStacksForSlotSpecificationOnTabletop(slot);
}

AspectsInContext
FakeTabletopManager::GetAspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation) {
    return _aspectsInPlay.InContext(std::move(aspectsInSituation));
}

void FakeTabletopManager::PurgeElement(const std::string& elementId, int maxToPurge) {
    // The request is logged even when the compendium does not know the element, in which case
    // nothing is purged.
    calls.push_back("purge " + elementId + " " + std::to_string(maxToPurge));
    const auto element = _compendium->GetElementById(elementId);
    if (!element)
        return;
    // The table and each completed situation receive the full maxToPurge, with no running total:
    // with a limit of 2 and one completed situation, both are called with 2.
    TableStacks().PurgeElement(*element, maxToPurge);
    for (const auto& situation : _situations.GetRegisteredSituations())
        if (situation->SituationClock().State() == SituationState::Complete)
            situation->SituationWindow().GetResultsStacksManager().PurgeElement(*element, maxToPurge);
}

void FakeTabletopManager::HaltVerb(const std::string& verbId, int maxToHalt) {
    // One entry is logged for each call, with the id as given, however many situations match. The
    // matcher applies the limit and calls Halt on those it picks.
    calls.push_back("halt " + verbId + " " + std::to_string(maxToHalt));
    VerbPatternMatches::ForEach(_situations.GetRegisteredSituations(), verbId, maxToHalt,
                                [](SituationController& situation) { situation.Halt(); });
}

void FakeTabletopManager::DeleteVerb(const std::string& verbId, int maxToDelete) {
    // Selects in the same way as HaltVerb, but the chosen situations are retired instead of
    // halted.
    calls.push_back("delete " + verbId + " " + std::to_string(maxToDelete));
    VerbPatternMatches::ForEach(_situations.GetRegisteredSituations(), verbId, maxToDelete,
                                [](SituationController& situation) { situation.Retire(); });
}

} // namespace kestal::test
