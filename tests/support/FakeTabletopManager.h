#pragma once

#include "content/compendium/ICompendium.h"
#include "engine/IStacksChangeSubscriber.h"
#include "seams/ITabletopManager.h"
#include "tests/support/FakeTokenContainer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal::test {

// The game scene's rules operations without a scene. It owns the table
// container and works on the situations of the SituationsCatalogue in the
// Registry. Calls that matter to the order of effects are recorded in
// `calls` ("halt <verb> <n>", "delete ...", "purge ...", "begin <verb>",
// "end <ending>", "doom", "no doom", "map <portal>").
//
// GetAspectsInContext totals the table (own element as counted by the card,
// other aspects times quantity) and everything extant. Like the game's
// table it keeps both totals until they may have changed: any stack change
// the StackManagersCatalogue reports, or a situation joining or leaving the
// SituationsCatalogue. Fake cards report quantity and mutation changes to
// their stacks manager, so both reach the catalogue.
//
// PurgeElement reaches the table and completed situations' results (slots
// have no purge in the seams). FillTheseSlotsWithFreeStacks takes the first
// matching table card, in table order, with no animation: the slot's
// situation hears of the greedy card and of its landing at once.
class FakeTabletopManager : public ITabletopManager, public IStacksChangeSubscriber {
public:
    using SituationMaker = std::function<void(const SituationCreationCommand&,
                                              const std::vector<std::shared_ptr<IElementStack>>&)>;
    using EndGameHook = std::function<void(std::shared_ptr<Ending>, SituationController&)>;

    // Subscribes to the StackManagersCatalogue registered now (the one its
    // table's manager reports to).
    explicit FakeTabletopManager(std::shared_ptr<const ICompendium> compendium);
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

    std::vector<std::string> calls;
    int endGameCount = 0;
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
    void CloseAllDetailsWindows() override {}
    void CloseAllSituationWindowsExcept(SituationController* except, bool instant) override;
    bool IsSituationWindowOpen() const override;
    void SetHighlightedElement(const std::string&, int) override {}
    void DecayStacksOnTable(float interval) override;
    void DecayStacksInResults(float interval) override;
    void SetPausedState(bool paused) override { _paused = paused; }
    bool GetPausedState() const override { return _paused; }
    void SetAutosaveInterval(float) override {}
    void SetGridSnapSize(float) override {}
    void SetScaleFactor(float) override {}
    float GetScaleFactor() const override { return 1; }
    void UpdateWindowScale(fw::GameObject&) override {}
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
    void NotifyStacksChanged() override { _aspectTotals.reset(); }

private:
    // The totals and the situations they were taken over.
    struct AspectTotals {
        std::shared_ptr<const AspectsDictionary> table;
        std::shared_ptr<const AspectsDictionary> extant;
        std::vector<std::weak_ptr<SituationController>> situations;
    };
    static AspectTotals TotalAspects(const ElementStackList& tableStacks,
                                     std::vector<std::shared_ptr<SituationController>> situations);
    static bool SameSituations(const std::vector<std::weak_ptr<SituationController>>& counted,
                               const std::vector<std::shared_ptr<SituationController>>& now);

    // Acts on up to max situations whose token id matches the pattern ("prefix*" or exact).
    void ForMatchingSituations(const std::string& pattern, int max,
                               const std::function<void(SituationController&)>& act);

    std::shared_ptr<const ICompendium> _compendium;
    std::unique_ptr<FakeTokenContainer> _table;
    std::shared_ptr<StackManagersCatalogue> _stacksCatalogue;
    std::optional<AspectTotals> _aspectTotals;
    bool _paused = false;
};

} // namespace kestal::test
