#pragma once

#include "content/compendium/ICompendium.h"
#include "engine/AspectsInPlay.h"
#include "engine/GreedySlotChoice.h"
#include "seams/ITabletopManager.h"
#include "tests/support/FakeTokenContainer.h"
#include "tests/support/ScriptedRandomSource.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kestal::test {

// The game scene's rules operations without a scene, on the table's rules
// from the engine. It owns the table container and works on the situations
// of the given catalogue. Calls that matter to the order of effects are
// recorded in `calls` ("halt <verb> <n>", "delete ...", "purge ...",
// "begin <verb>", "end <ending>", "doom", "no doom", "map <portal>").
//
// Aspects in context come from AspectsInPlay over the table, halts and
// deletions go through VerbPatternMatches, and greedy slots are filled by
// GreedySlotChoice with no animation (the slot's situation hears of the
// greedy card and of its landing at once); its random order is the table's
// own order until a test queues keys on `random`. PurgeElement reaches the
// table and completed situations' results (slots have no purge in the
// seams).
class FakeTabletopManager : public ITabletopManager {
public:
    using SituationMaker = std::function<void(const SituationCreationCommand&,
                                              const std::vector<std::shared_ptr<IElementStack>>&)>;
    using EndGameHook = std::function<void(std::shared_ptr<Ending>, SituationController&)>;

    // The StackManagersCatalogue registered now is the one the table's cards
    // report to. situations must outlive this.
    FakeTabletopManager(std::shared_ptr<const ICompendium> compendium, SituationsCatalogue& situations);
    ~FakeTabletopManager() override;
    FakeTabletopManager(const FakeTabletopManager&) = delete;
    FakeTabletopManager& operator=(const FakeTabletopManager&) = delete;

    FakeTokenContainer& Table() { return *_table; }
    ElementStacksManager& TableStacks() { return _table->GetElementStacksManager(); }
    // Where BeginNewSituation sends its commands (a situation factory); unset,
    // the command is only recorded.
    SituationMaker makeSituation;
    // Runs when EndGame is called (after recording it).
    EndGameHook onEndGame;

    ScriptedRandomSource random;
    std::vector<std::string> calls;
    int endGameCount = 0;
    int detailsWindowsClosed = 0;
    // The map visit as the game scene reports it.
    bool inVoderu = false;
    std::shared_ptr<Ending> lastEnding;

    void ForceAutosave() override { calls.emplace_back("autosave"); }
    void ToggleLog() override {}
    bool IsPaused() const override { return _paused; }
    void SetupNewBoard(SituationBuilder&) override {}
    void ProvisionStartingElements(const Legacy&, Choreographer&) override {}
    void ClearGameState(Heart&, IGameEntityStorage&, TabletopTokenContainer&) override {}
    void RestartGame() override { calls.emplace_back("restart"); }
    fw::Task EndGame(std::shared_ptr<Ending> ending, SituationController& endingSituation) override;
    void LoadGame(int) override {}
    fw::Task SaveGameAsync(bool withNotification, int slot, bool saveConfig,
                           std::function<void(bool)> onComplete, bool quit) override;
    std::vector<TokenAndSlot>
    FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill) override;
    void CloseAllDetailsWindows() override { ++detailsWindowsClosed; }
    void CloseAllSituationWindowsExcept(SituationController* except, bool instant) override;
    bool IsSituationWindowOpen() const override;
    void SetHighlightedElement(const std::string& elementId, int) override { highlightedElement = elementId; }
    void DecayStacksOnTable(float interval) override;
    void DecayStacksInResults(float interval) override;
    void SetPausedState(bool paused) override { _paused = paused; }
    bool GetPausedState() const override { return _paused; }
    bool IsMapVisitOpen() const override { return inVoderu; }
    void SetAutosaveInterval(float) override {}
    void SetGridSnapSize(float) override {}
    void SetScaleFactor(float) override {}
    float GetScaleFactor() const override { return 1; }
    void ShowVoderuMap(SituationController& situation, fw::GameObject& origin, PortalEffect portal) override;
    void ReturnFromVoderu(fw::GameObject&, ElementStackToken&) override {}
    void BeginNewSituation(const SituationCreationCommand& command,
                           const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage) override;
    void SignalImpendingDoom(ISituationAnchor&) override { calls.emplace_back("doom"); }
    void NoMoreImpendingDoom(ISituationAnchor&) override { calls.emplace_back("no doom"); }
    void HighlightAllStacksForSlotSpecificationOnTabletop(const SlotSpecification&) override {}
    std::vector<std::shared_ptr<IElementStack>>
    FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) override;
    AspectsInContext
    GetAspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation) override;
    void GroupAllStacks() override {}
    void PurgeElement(const std::string& elementId, int maxToPurge) override;
    void HaltVerb(const std::string& verbId, int maxToHalt) override;
    void DeleteVerb(const std::string& verbId, int maxToDelete) override;
    void RequestNonSaveableState(NonSaveableType type, bool forbidSaves) override {
        if (forbidSaves)
            nonSaveable.insert(type);
        else
            nonSaveable.erase(type);
    }

    // The kinds of work in progress that forbid saving now.
    std::set<NonSaveableType> nonSaveable;
    std::string highlightedElement;

private:
    std::shared_ptr<const ICompendium> _compendium;
    SituationsCatalogue& _situations;
    std::shared_ptr<StackManagersCatalogue> _stacksCatalogue;
    std::unique_ptr<FakeTokenContainer> _table;
    AspectsInPlay _aspectsInPlay;
    GreedySlotChoice _greedySlots;
    bool _paused = false;
};

} // namespace kestal::test
