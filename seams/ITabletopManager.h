#pragma once

#include "content/compendium/IGameEntityStorage.h"
#include "content/model/AspectsDictionary.h"
#include "content/model/AspectsInContext.h"
#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "content/model/PortalEffect.h"
#include "content/model/SlotSpecification.h"
#include "content/services/ServiceName.h"
#include "seams/IElementStack.h"
#include "seams/ISituationAnchor.h"
#include "seams/TokenAndSlot.h"
#include "seams/ViewTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestal {

// Kinds of work in progress during which the game refuses to save.
enum class NonSaveableType { Drag = 0, Voderu = 1, Greedy = 2, WindowAnim = 3 };

// The game scene's operations that the rules call.
class ITabletopManager {
public:
    virtual ~ITabletopManager() = default;

    virtual void ForceAutosave() = 0;
    virtual void ToggleLog() = 0;
    virtual bool IsPaused() const = 0;
    virtual void SetupNewBoard(SituationBuilder& builder) = 0;
    virtual void ProvisionStartingElements(const Legacy& legacy, Choreographer& choreographer) = 0;
    virtual void ClearGameState(Heart& heart, IGameEntityStorage& storage,
                                TabletopTokenContainer& tabletop) = 0;
    virtual void RestartGame() = 0;
    virtual fw::Task EndGame(std::shared_ptr<Ending> ending, SituationController& endingSituation) = 0;
    virtual void LoadGame(int slot) = 0;
    virtual fw::Task SaveGameAsync(bool withNotification, int slot, bool saveConfig,
                                   std::function<void(bool)> onComplete, bool quit) = 0;
    // Sends free matching cards into these greedy slots; returns the slots left unfilled.
    virtual std::vector<TokenAndSlot>
    FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill) = 0;
    virtual void CloseAllDetailsWindows() = 0;
    virtual void CloseAllSituationWindowsExcept(SituationController* except, bool instant) = 0;
    virtual bool IsSituationWindowOpen() const = 0;
    virtual void SetHighlightedElement(const std::string& elementId, int quantity = 1) = 0;
    virtual void DecayStacksOnTable(float interval) = 0;
    virtual void DecayStacksInResults(float interval) = 0;
    virtual void SetPausedState(bool paused) = 0;
    virtual bool GetPausedState() const = 0;
    // The settings slider's last step, one past its longest interval.
    static constexpr float AutosaveIntervalOff = 11;
    // Minutes between autosaves, or AutosaveIntervalOff.
    virtual void SetAutosaveInterval(float minutes) = 0;
    virtual void SetGridSnapSize(float snapSize) = 0;
    virtual void SetScaleFactor(float scale) = 0;
    virtual float GetScaleFactor() const = 0;
    virtual void ShowVoderuMap(SituationController& situation, fw::GameObject& origin,
                               PortalEffect portal) = 0;
    virtual void ReturnFromVoderu(fw::GameObject& origin, ElementStackToken& card) = 0;
    virtual void
    BeginNewSituation(const SituationCreationCommand& command,
                      const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage) = 0;
    virtual void SignalImpendingDoom(ISituationAnchor& situationToken) = 0;
    virtual void NoMoreImpendingDoom(ISituationAnchor& situationToken) = 0;
    virtual void HighlightAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) = 0;
    virtual std::vector<std::shared_ptr<IElementStack>>
    FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) = 0;
    // The situation's aspects with the table's and all extant aspects.
    virtual AspectsInContext
    GetAspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation) = 0;
    virtual void GroupAllStacks() = 0;
    virtual void PurgeElement(const std::string& elementId, int maxToPurge) = 0;
    virtual void HaltVerb(const std::string& verbId, int maxToHalt) = 0;
    virtual void DeleteVerb(const std::string& verbId, int maxToDelete) = 0;
    // Saving waits while any kind is requested (a card flying into a greedy slot, say).
    virtual void RequestNonSaveableState(NonSaveableType type, bool forbidSaves) {
        (void)type;
        (void)forbidSaves;
    }
    // A visit to the map of doors is on: the table is hidden, so nothing is
    // sent across it.
    virtual bool IsMapVisitOpen() const { return false; }
};

KESTAL_SERVICE_NAME(ITabletopManager)

} // namespace kestal
