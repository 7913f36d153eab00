#pragma once

#include "engine/TableServices.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "seams/ITabletopManager.h"
#include "tabletop/map/IMapVisitHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

namespace fw {
class Text;
class UiRect;
} // namespace fw

class AspectsInPlay;
class AutosaveWindow;
class CameraScrollRectTwo;
class CameraZoomTest;
class CardHoverDetail;
class Character;
class Chronicler;
class Dice;
class DraggableHolder;
class ElementOverview;
class EndGameAnimController;
class GameSaveManager;
class GreedySlotChoice;
class HighlightLocationsController;
class HotkeyWatcher;
class ICloudSaveStore;
class IDebugConsole;
class IDoomMusic;
class IOptionsPanel;
class IntermittentAnimatableController;
class IRandomSource;
class IRollOverride;
class ISituationFactory;
class Limbo;
class MapAnimation;
class MapController;
class MapTokenContainer;
class MapVisit;
class MetaInfo;
class Notifier;
class ScrollRectMouseMover;
class SpeedController;
class StatusBar;
class TabletopBackground;

// The controller of the game scene: it brings the scene to life (content,
// the run's services registered in order, containers, sub-controllers),
// begins a new run from the legacy or loads the saved one, answers the
// rules' requests on the table, saves the game every few minutes when
// nothing is in motion, and ends the run. Scene objects it works with are
// wired in by the scene's builder before it starts.
//
// A load reads and checks the whole save before the table is cleared, and
// after a load that failed nothing is saved over the save until a load
// succeeds or a new run begins (the saves layer holds active saves back).
class TabletopManager : public fw::Component, public ITabletopManager, public IMapVisitHost {
public:
    static constexpr float DefaultAutosaveInterval = 300;
    static constexpr float AutosaveOff = -1;
    static constexpr float AutosaveRetrySeconds = 5;
    static constexpr float AutosaveNoticeSeconds = 3;
    static constexpr float CardPingSeconds = 1;
    static constexpr float DefaultScaleFactor = 1.25f;
    static constexpr const char* AllowExploitsSetting = "AllowExploits";
    static constexpr const char* CompletedRunsSetting = "NBCOMPLETERUN";
    static constexpr const char* DefaultEndingAnimation = "DramaticLight";
    static constexpr const char* CardPingEffect = "FX/CardPingEffect";
    static constexpr const char* MergeSound = "CardPutOnStack";

    // Makes the situations of this run (their rules and views), once the
    // run's services exist.
    using SituationFactoryMaker =
        std::function<std::shared_ptr<ISituationFactory>(const TableServices& services, Heart& heart)>;

    // Scene objects, wired in by the scene's builder.
    fw::Ref<TabletopTokenContainer> tabletop;
    fw::Ref<TabletopBackground> tabletopBackground;
    fw::Ref<Limbo> limbo;
    fw::Ref<fw::UiRect> draggableHolderRectTransform;
    // Where the situations' windows are made, over the table.
    fw::Ref<fw::GameObject> situationWindowLevel;
    // The larger card that follows the pointer, built switched off.
    fw::Ref<CardHoverDetail> cardHoverDetail;
    fw::Ref<Notifier> notifier;
    fw::Ref<AutosaveWindow> autosaveNotifier;
    fw::Ref<ElementOverview> elementOverview;
    fw::Ref<StatusBar> statusBar;
    fw::Ref<SpeedController> speedController;
    fw::Ref<HotkeyWatcher> hotkeyWatcher;
    fw::Ref<EndGameAnimController> endGameAnimController;
    fw::Ref<IOptionsPanel> optionsPanel;
    fw::Ref<IDoomMusic> backgroundMusic;
    // Where refused content says why, so the player does not face a
    // frozen table.
    fw::Ref<fw::Text> problemLine;
    // The table camera's zoom, pan and edge scrolling.
    fw::Ref<CameraZoomTest> tableZoom;
    fw::Ref<CameraScrollRectTwo> tablePan;
    fw::Ref<ScrollRectMouseMover> edgeScroll;
    fw::Ref<HighlightLocationsController> highlightLocations;
    fw::Ref<IntermittentAnimatableController> intermittentAnimatableController;
    // The map of doors, built shut and initialised with the run.
    fw::Ref<MapController> mapController;
    fw::Ref<MapTokenContainer> mapTokenContainer;
    fw::Ref<TabletopBackground> mapBackground;
    fw::Ref<MapAnimation> mapAnimation;
    SituationFactoryMaker makeSituationFactory;
    // The mobile games service's copy of the save; none on a desktop.
    std::shared_ptr<ICloudSaveStore> cloud;
    // The developer console and the rolls it queues for the run's dice,
    // set by the layer that hosts it before the scene starts; none in a
    // store build.
    fw::Ref<IDebugConsole> debugTools;
    std::shared_ptr<IRollOverride> rollOverride;
    // Seeds the run's randomness (the dice, the greedy slots' picks, the
    // decks' shuffles and the table's own random stirring), so a run played
    // the same way again goes exactly the same way. None: a fresh seed for
    // every run, as a player's game has.
    std::optional<std::uint64_t> randomSeed;

    TabletopManager();
    ~TabletopManager() override;

    // --- Start-up and the road into a run ---------------------------------
    void BeginNewGame();
    void SetupNewBoard(SituationBuilder& builder) override;
    void SetupNewBoard();
    void ProvisionStartingElements(const Legacy& legacy, Choreographer& choreographer) override;
    void ClearGameState(Heart& heart, IGameEntityStorage& storage, TabletopTokenContainer& table) override;
    void RestartGame() override;
    void LoadGame(int slot) override;
    // Content was refused: the scene does nothing.
    bool IsDisabled() const { return _disabled; }
    // The services in the order they were registered, by their names.
    const std::vector<std::string_view>& RegisteredServices() const { return _registeredServices; }

    // --- Saving and pausing ---------------------------------------------
    void ForceAutosave() override;
    fw::Task SaveGameAsync(bool withNotification, int slot, bool saveConfig,
                           std::function<void(bool)> onComplete, bool quit) override;
    void RequestNonSaveableState(NonSaveableType type, bool forbidSaves) override;
    // No work in progress forbids saving, and the run has not ended.
    bool IsSafeToAutosave() const;
    bool IsPaused() const override;
    void SetPausedState(bool paused) override;
    bool GetPausedState() const override;
    void LockSpeedController(bool locked);
    void SetAutosaveInterval(float minutes) override;
    float AutosaveInterval() const { return _autosaveInterval; }
    float HousekeepingTimer() const { return _housekeepingTimer; }

    // --- Display settings -------------------------------------------------
    void SetGridSnapSize(float snapSize) override;
    void SetScaleFactor(float scale) override { _scaleFactor = scale; }
    float GetScaleFactor() const override { return _scaleFactor; }
    static void SetHighContrast(bool on);
    static bool GetHighContrast() { return highContrastMode; }
    static void SetAccessibleCards(bool on) { accessibleCards = on; }
    static bool GetAccessibleCards() { return accessibleCards; }
    static void SetStickyDrag(bool on);
    static bool GetStickyDrag();
    static inline bool highContrastMode = false;
    static inline bool accessibleCards = false;

    // --- The rules' requests on the table -------------------------------
    std::vector<TokenAndSlot>
    FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill) override;
    void DecayStacksOnTable(float interval) override;
    void DecayStacksInResults(float interval) override;
    void PurgeElement(const std::string& elementId, int maxToPurge) override;
    void HaltVerb(const std::string& verbId, int maxToHalt) override;
    void DeleteVerb(const std::string& verbId, int maxToDelete) override;
    void GroupAllStacks() override;
    AspectsInContext
    GetAspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation) override;
    std::vector<std::shared_ptr<IElementStack>>
    FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) override;
    void HighlightAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) override;
    // The hover card follows the highlighted card, in accessible-cards mode.
    void SetHighlightedElement(const std::string& elementId, int quantity) override;
    void BeginNewSituation(const SituationCreationCommand& command,
                           const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage) override;
    void CloseAllDetailsWindows() override;
    void CloseAllSituationWindowsExcept(SituationController* except, bool instant) override;
    bool IsSituationWindowOpen() const override;
    void ShowVoderuMap(SituationController& situation, fw::GameObject& origin, PortalEffect effect) override;
    void ReturnFromVoderu(fw::GameObject& origin, ElementStackToken& card) override;
    void ToggleLog() override;
    // The settings panel's way to the console: only while the panel shows
    // and its access check passes; the panel closes and the console
    // toggles.
    void OpenDebug(bool accessCheckPasses);
    void CloseDebug();

    // --- The map visit (the visit's side of the scene) ---------------------
    // A door is open: saves are refused until the player comes back.
    static bool IsInVoderu();
    bool IsMapVisitOpen() const override;
    void CloseAllSituationWindowsInstantly() override;
    void LockToPause(bool locked) override;
    void PauseWithFlash() override;
    void PlayVoderuMusic() override;
    void PlayTableMusic() override;
    void ShowTable(bool show) override;
    void ReceiveFromMap(ElementStackToken* card, const std::string& journalEntry) override;

    // --- The end of a run -----------------------------------------------
    fw::Task EndGame(std::shared_ptr<Ending> ending, SituationController& endingSituation) override;
    void SignalImpendingDoom(ISituationAnchor& situationToken) override;
    void NoMoreImpendingDoom(ISituationAnchor& situationToken) override;
    bool HasEnded() const { return _ended; }

    // The run's services, for the scene's views and tests.
    const TableServices& Services() const { return _services; }
    Heart* TheHeart() const;
    std::shared_ptr<Character> TheCharacter() const { return _character; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnImmediateGui() override;

private:
    bool ImportContent();
    void ShowProblem(const std::string& line);
    void SetupServices();
    void SeedRandomness();
    template <typename T> void Register(std::shared_ptr<T> service);
    void InitialiseContainers();
    void InitialiseSubControllers();
    void InitialiseTableViews();
    void BeginGame();
    void CreateInitialTokensOnTabletop(const Legacy& legacy);
    void SetStartingCharacterInfo(const Legacy& legacy);
    void DealStartingDecks();
    void LoadChosenSave(GameSaveManager& manager, int slot);
    void ReopenSavedWindows();
    void Autosave();
    void SaveBeforeBackground();
    GameSaveManager MakeSaveManager() const;
    void SendToGreedySlot(const std::shared_ptr<IElementStack>& card, const TokenAndSlot& pair);
    bool IsBusyForGreedySlot(const IElementStack& card) const;
    static std::string Localised(const char* id);

    bool _disabled = false;
    bool _ended = false;
    bool _saveWhenSafe = false;
    bool _savedBeforeQuit = false;
    float _autosaveInterval = DefaultAutosaveInterval;
    float _housekeepingTimer = 0;
    float _scaleFactor = DefaultScaleFactor;
    std::set<std::string> _currentDoomTokens;
    double _cardPingLastTriggered = -CardPingSeconds;
    std::vector<std::string_view> _registeredServices;

    std::shared_ptr<ICompendium> _compendium;
    std::shared_ptr<Character> _character;
    std::shared_ptr<Choreographer> _choreographer;
    std::shared_ptr<Chronicler> _chronicler;
    std::shared_ptr<SituationsCatalogue> _situations;
    std::shared_ptr<StackManagersCatalogue> _stackManagers;
    std::shared_ptr<MetaInfo> _metaInfo;
    std::shared_ptr<DraggableHolder> _draggableHolder;
    std::shared_ptr<IDice> _dice;
    std::shared_ptr<IRandomSource> _random;
    std::shared_ptr<ISituationFactory> _situationFactory;
    std::unique_ptr<AspectsInPlay> _aspectsInPlay;
    std::unique_ptr<GreedySlotChoice> _greedySlots;
    TableServices _services;
    fw::Ref<Heart> _heart;
    std::unique_ptr<MapVisit> _mapVisit;
    std::weak_ptr<SituationController> _voderuSituation;
};

} // namespace kestal
