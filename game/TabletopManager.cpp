/*
 * Builds and runs the table scene. OnStart brings in the content, creates the run's services and
 * registers them, readies the containers and views, and then begins a new run or loads a saved
 * one. Each frame OnUpdate serves the hotkeys, the card animations and the autosave, while the
 * rules call in to fill slots, decay, purge or halt. Saving depends on shared state: the
 * process-wide save blockers, the static flags of the save manager and the mark that the run has
 * ended. Most scene parts are optional and tested before use; the table, the heart and the
 * compendium are not.
 */
#include "game/TabletopManager.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/model/MetaInfo.h"
#include "content/services/KestalUtility.h"
#include "content/services/Registry.h"
#include "engine/AspectsInPlay.h"
#include "engine/Character.h"
#include "engine/Chronicler.h"
#include "engine/DeckInstance.h"
#include "engine/Dice.h"
#include "engine/ElementStacksManager.h"
#include "engine/GreedySlotChoice.h"
#include "engine/Heart.h"
#include "engine/LegacySelector.h"
#include "engine/RulesRandom.h"
#include "engine/SeededRandomSource.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "engine/SoundEffects.h"
#include "engine/StackManagersCatalogue.h"
#include "engine/TokenReplacer.h"
#include "engine/VerbPatternMatches.h"
#include "framework/Application.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Random.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/Time.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "game/EndGameAnimController.h"
#include "game/HotkeyWatcher.h"
#include "game/IDebugConsole.h"
#include "game/IDoomMusic.h"
#include "game/IOptionsPanel.h"
#include "game/SaveBlockers.h"
#include "game/SpeedController.h"
#include "saves/ApplicationException.h"
#include "saves/CrossSceneState.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "saves/GameSaveManager.h"
#include "seams/ISituationFactory.h"
#include "seams/Notification.h"
#include "situations/SituationBuilder.h"
#include "situations/notifier/Notifier.h"
#include "situations/statusbar/ElementOverview.h"
#include "situations/statusbar/StatusBar.h"
#include "situations/widgets/CardHoverDetail.h"
#include "tabletop/Choreographer.h"
#include "tabletop/IntermittentAnimatableController.h"
#include "tabletop/cards/ElementStackGrouping.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/Limbo.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/highlights/HighlightLocationsController.h"
#include "tabletop/highlights/HighlightLocationsTemplate.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTokenContainer.h"
#include "tabletop/map/MapVisit.h"
#include "tabletop/tokens/DraggableHolder.h"
#include "viewkit/AutosaveWindow.h"
#include "viewkit/GridSnapping.h"
#include "viewkit/OnScreenLog.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace kestal {

namespace {

const Context Loading(Context::ActionSource::Loading);

// Levels above 1 count as errors, the same threshold at which ImportContent refuses to begin; a
// message of level 1 is logged as information and one of level 2 as an error.
void LogContentMessage(const ContentImportMessage& message) {
    fw::GameLog::Log(message.Description + " (level " + std::to_string(message.MessageLevel) + ")",
                     message.MessageLevel > 1 ? fw::MessageLevel::Error : fw::MessageLevel::Info);
}

// A slot's own purge: its card, when it carries the element, loses up to
// the limit.
void TryPurgeElement(IRecipeSlot& slot, const Element& element, int maxToPurge) {
    // A limit of zero or less has to stop here, because the limit is negated below: a limit of -2
    // would otherwise ask the stack to grow by 2.
    std::shared_ptr<IElementStack> stack = slot.GetElementStackInSlot();
    if (maxToPurge <= 0 || !stack || stack->Defunct() || !stack->GetAspects(true).Contains(element.Id))
        return;
    stack->ModifyQuantity(-maxToPurge, Context(Context::ActionSource::Purge));
}

} // namespace

// Constructor and destructor are defined here, where the types held through unique_ptr are
// complete, as their deletion requires.
TabletopManager::TabletopManager() = default;
TabletopManager::~TabletopManager() = default;

// --- Start-up ------------------------------------------------------------

void TabletopManager::OnStart() {
    // After a refusal none of the services exist, not even the heart; _disabled, set by then,
    // keeps OnUpdate and OnAppPause from reaching for them.
    if (!ImportContent())
        return;
    // The order matters: the containers and controllers take references to the services made
    // first, and BeginGame puts cards and situations on a table that has to be ready for them.
    SetupServices();
    InitialiseContainers();
    InitialiseSubControllers();
    InitialiseTableViews();
    // The flag is static and so outlives a scene; setting it here keeps a value left by an earlier
    // one from holding in this run.
    DraggableToken::draggingEnabled = true;
    BeginGame();
}

bool TabletopManager::ImportContent() {
    Registry registry;
    std::vector<ContentImportMessage> messages;
    // A compendium already in the registry is used again without a new import. The message list is
    // then empty, so only the check for a legacy can still refuse the start.
    _compendium = registry.TryRetrieve<ICompendium>();
    if (!_compendium) {
        auto compendium = std::make_shared<Compendium>();
        messages = ContentImporter().PopulateCompendium(*compendium);
        _compendium = compendium;
        registry.Register<ICompendium>(_compendium);
    }
    const auto refused =
        std::find_if(messages.begin(), messages.end(),
                     [](const ContentImportMessage& message) { return message.MessageLevel > 1; });
    // Once one message has refused the content, only the errors are logged: of levels 0, 1 and 2
    // just the last is written. Without a refusal all of them are.
    for (const ContentImportMessage& message : messages)
        if (refused == messages.end() || message.MessageLevel > 1)
            LogContentMessage(message);
    // At least one legacy is demanded here because later steps take the front of the legacy list
    // without testing it, and front() of an empty list is undefined.
    if (refused == messages.end() && !_compendium->GetAllLegacies().empty())
        return true;
    _disabled = true;
    ShowProblem(refused != messages.end() ? refused->Description
                                          : "The content has no legacy to begin a run with");
    return false;
}

void TabletopManager::ShowProblem(const std::string& line) {
    fw::GameLog::Log("The game cannot begin: " + line, fw::MessageLevel::Error);
    if (problemLine) {
        problemLine->SetText(line);
        // The line may sit under hidden parents, and an active object below an inactive one stays
        // unseen. So each object from the line upwards is switched on, stopping short of the one
        // that carries the canvas.
        for (fw::GameObject* shown = &problemLine->Owner(); shown; shown = shown->Parent()) {
            if (shown->Get<fw::Canvas>())
                break;
            shown->SetActive(true);
        }
    }
}

template <typename T> void TabletopManager::Register(std::shared_ptr<T> service) {
    Registry().Register<T>(std::move(service));
    _registeredServices.push_back(ServiceName<T>::Value);
}

void TabletopManager::SetupServices() {
    // First, as the chronicle and the decks take the rules' shared source
    // when they are made.
    SeedRandomness();
    // With no legacy chosen, the first in the compendium stands in. The choice is not stored here;
    // BeginGame does that, and it tells from the still empty choice that it has to.
    std::shared_ptr<Legacy> legacy = CrossSceneState::GetChosenLegacy();
    if (!legacy)
        legacy = _compendium->GetAllLegacies().front();
    _character = std::make_shared<Character>(legacy, CrossSceneState::GetDefunctCharacter().get());
    _chronicler = std::make_shared<Chronicler>(*_character, *_compendium);
    _situations = std::make_shared<SituationsCatalogue>();
    _stackManagers = std::make_shared<StackManagersCatalogue>();
    _metaInfo = std::make_shared<MetaInfo>(KestalUtility::VersionNumber());
    if (!CrossSceneState::GetMetaInfo()) {
        fw::GameLog::Log(
            "Setting meta info in CrossSceneState in Tabletop scene - it hadn't already been set",
            fw::MessageLevel::Info, fw::VerbosityLevel::SystemChatter);
        CrossSceneState::SetMetaInfo(_metaInfo);
    }
    // The holder's rect is dereferenced without a test, as is the table further down: a scene has
    // to supply both, unlike the parts checked before use.
    _draggableHolder = std::make_shared<DraggableHolder>(*draggableHolderRectTransform);
    // These are bare pointers into objects owned by this manager's shared members, so each has to
    // be made before this line and live as long as the heart and the situation factory use it.
    // Replacing one of the members later would leave the copies here pointing at the old object.
    _services = TableServices{.compendium = _compendium.get(),
                              .character = _character.get(),
                              .dice = _dice.get(),
                              .tabletop = this,
                              .situations = _situations.get(),
                              .stackManagers = _stackManagers.get(),
                              .notifier = notifier.Get()};
    // The heart comes before the factory, which takes it as an argument, and the factory before
    // the choreographer. Where no factory is made the choreographer is handed null, and situations
    // cannot be created in this scene.
    _heart = Owner().AddComponent<Heart>(_services);
    if (makeSituationFactory)
        _situationFactory = makeSituationFactory(_services, *_heart);
    // New situations a recipe opens are made as the run's others are.
    _choreographer = std::make_shared<Choreographer>(*tabletop, _situationFactory.get());

    // Later start-up steps find the earlier services here: the containers
    // their stacks catalogue, the cards the table and the choreographer.
    Register<IDraggableHolder>(_draggableHolder);
    Register<IDice>(_dice);
    // shared_from_this shares the ownership that already exists. Wrapping the bare pointer in a
    // new shared_ptr would give the object a second owner and delete it twice.
    Register<ITabletopManager>(std::static_pointer_cast<TabletopManager>(shared_from_this()));
    if (_situationFactory)
        Register<ISituationFactory>(_situationFactory);
    if (notifier)
        Register<INotifier>(std::static_pointer_cast<Notifier>(notifier->shared_from_this()));
    Register<Character>(_character);
    Register<Choreographer>(_choreographer);
    Register<Chronicler>(_chronicler);
    if (mapController)
        Register<MapController>(std::static_pointer_cast<MapController>(mapController->shared_from_this()));
    if (limbo)
        Register<Limbo>(std::static_pointer_cast<Limbo>(limbo->shared_from_this()));
    Register<SituationsCatalogue>(_situations);
    Register<StackManagersCatalogue>(_stackManagers);
    Register<MetaInfo>(_metaInfo);
    if (highlightLocations)
        Register<HighlightLocationsController>(
            std::static_pointer_cast<HighlightLocationsController>(highlightLocations->shared_from_this()));
}

void TabletopManager::SeedRandomness() {
    // Without a seed the dice are made with no seed argument and the shuffles take one from the
    // system's random device. The rules' shared source and the framework's random are left as they
    // are.
    if (!randomSeed) {
        _dice = std::make_shared<Dice>(rollOverride);
        _random = std::make_shared<SeededRandomSource>(std::random_device{}());
        return;
    }
    // Each source draws from its own sequence, so a roll more or less of
    // the dice leaves the shuffles as they were.
    std::mt19937_64 seeds(*randomSeed);
    // The order of the draws from seeds is part of what a seed means: dice, shuffles, rules,
    // framework. A new draw put between them would shift the later ones and change the runs that
    // existing seeds give, so a further source belongs at the end.
    _dice = std::make_shared<Dice>(rollOverride, seeds());
    _random = std::make_shared<SeededRandomSource>(seeds());
    RulesRandom::SetShared(std::make_shared<SeededRandomSource>(seeds()));
    fw::Random::Seed(seeds());
}

void TabletopManager::InitialiseContainers() {
    tabletop->Initialise();
    if (limbo)
        limbo->Initialise();
    _aspectsInPlay =
        std::make_unique<AspectsInPlay>(tabletop->GetElementStacksManager(), *_stackManagers, *_situations);
    // The choice dereferences _random, so SeedRandomness must have run. Only the test for a busy
    // card is supplied; the one for a slot is left empty.
    _greedySlots = std::make_unique<GreedySlotChoice>(
        tabletop->GetElementStacksManager(), *_situations, *_random,
        GreedySlotChoice::Busy{
            .card = [this](const IElementStack& card) { return IsBusyForGreedySlot(card); }, .slot = {}});
    if (elementOverview) {
        elementOverview->Initialise(_character->ActiveLegacy(), _stackManagers, _compendium);
        if (fw::StoredSettings::GetInt(ElementOverview::HiddenSetting) == 1)
            elementOverview->ShowHideElementOverview();
    }
}

void TabletopManager::InitialiseSubControllers() {
    if (speedController)
        speedController->Initialise(*_heart);
    if (hotkeyWatcher && speedController)
        hotkeyWatcher->Initialise(*speedController, optionsPanel.Get(), *_situations, *this);
    if (endGameAnimController)
        endGameAnimController->Initialise();
    if (notifier)
        notifier->Initialise();
}

// The table's own views: the marked places, the ambient stirring and the
// map of doors with its visit.
void TabletopManager::InitialiseTableViews() {
    if (highlightLocations) {
        HighlightLocationsTemplate::NamePlaces(*highlightLocations);
        highlightLocations->Initialise(*_stackManagers);
    }
    if (intermittentAnimatableController)
        intermittentAnimatableController->Initialise(tabletop->GetElementStacksManager(), *_situations);
    // The visit needs all four parts. If one is absent _mapVisit stays null, which ShowVoderuMap
    // answers by logging a warning and leaving the door shut, and ReturnFromVoderu by flushing the
    // save blockers.
    if (mapController && mapTokenContainer && mapBackground && mapAnimation) {
        mapTokenContainer->Initialise();
        mapController->Initialise(*mapTokenContainer, *mapBackground, *mapAnimation);
        _mapVisit = std::make_unique<MapVisit>(*this, *mapController, *mapTokenContainer);
    }
    if (notifier)
        notifier->isInVoderu = [] { return IsInVoderu(); };
}

// Chooses how the run starts. A restart always deals a new board and never looks for a save;
// otherwise an active save, in slot 0 or in the cloud, is loaded and the game comes up paused, and
// with neither a new run begins unpaused.
void TabletopManager::BeginGame() {
    // The character was made with this same first legacy in SetupServices; here the choice is also
    // written to the state that outlives the scene.
    if (!CrossSceneState::GetChosenLegacy()) {
        fw::GameLog::Log("No initial Legacy specified", fw::MessageLevel::Info, fw::VerbosityLevel::Trivia);
        std::shared_ptr<Legacy> first = _compendium->GetAllLegacies().front();
        CrossSceneState::SetChosenLegacy(first);
        _character->SetActiveLegacy(first);
    }
    bool paused = false;
    if (CrossSceneState::GameState() == GameState::Restarting) {
        BeginNewGame();
    } else {
        // A save that cannot be loaded is dealt with inside LoadGame and does not reach this
        // catch: the game then comes up paused, with saving held back. What lands here is, for
        // instance, an error while looking for a save.
        try {
            GameSaveManager manager = MakeSaveManager();
            if (manager.IsSavedGameActive(0) || manager.IsSavedGameActiveCloud()) {
                LoadGame(0);
                paused = true;
            } else {
                BeginNewGame();
            }
        } catch (const std::exception& error) {
            fw::GameLog::Log(std::string("Failed to load game (see exception for details): ") + error.what(),
                             fw::MessageLevel::Error);
            BeginNewGame();
            if (notifier)
                notifier->ShowSaveError(true);
        }
    }
    // The heart starts before the pause is set, so that a loaded run is stopped again by the next
    // call instead of being started after it.
    _heart->StartBeatingWithDefaultValue();
    if (speedController)
        speedController->SetPausedState(paused, false, true);
    if (elementOverview)
        elementOverview->UpdateDisplay();
    if (optionsPanel)
        optionsPanel->UpdateCanvasScaleSize();
}

// --- New game and loading ------------------------------------------------

void TabletopManager::BeginNewGame() {
    // The board comes before the levers, as it gives the character the name and profession of the
    // new run, and the token replacer built next works from that character.
    SetupNewBoard();
    _compendium->SupplyLevers(*_character, TokenReplacer(*_character, *_compendium));
    CrossSceneState::RestartedGame();
    // The player chose a new run: whatever failed to load before may now
    // be kept aside and replaced.
    GameSaveManager::AllowActiveSaves();
}

void TabletopManager::SetupNewBoard(SituationBuilder&) {
    SetupNewBoard();
}

void TabletopManager::SetupNewBoard() {
    const std::shared_ptr<Legacy> legacy = _character->ActiveLegacy();
    if (!legacy)
        throw ApplicationException(
            "Trying to set up a new board for a character with no chosen legacy. Even fresh "
            "characters should have a legacy when created, but this code has always been "
            "hinky.");
    CreateInitialTokensOnTabletop(*legacy);
    ProvisionStartingElements(*legacy, *_choreographer);
    SetStartingCharacterInfo(*legacy);
    if (statusBar)
        statusBar->UpdateCharacterDetailsView(*_character);
    DealStartingDecks();
    if (notifier)
        notifier->ShowNotificationWindow(legacy->Label, legacy->StartDescription, true);
}

// Neither an unknown verb nor a scene without a factory stops the new run. Each is logged as a
// warning, and the starting cards, the character's details and the decks still follow.
void TabletopManager::CreateInitialTokensOnTabletop(const Legacy& legacy) {
    std::shared_ptr<IVerb> verb = _compendium->GetVerbById(legacy.StartingVerbId);
    if (!verb) {
        fw::GameLog::Log("The legacy " + legacy.Id + " starts with the unknown verb " + legacy.StartingVerbId,
                         fw::MessageLevel::Warning);
        return;
    }
    if (!_situationFactory) {
        fw::GameLog::Log("No situations can be made in this scene; the starting verb is left out",
                         fw::MessageLevel::Warning);
        return;
    }
    _situationFactory->CreateSituation(SituationCreationCommand(verb, nullptr, SituationState::Unstarted),
                                       std::nullopt);
}

void TabletopManager::ProvisionStartingElements(const Legacy& legacy, Choreographer& choreographer) {
    AspectsDictionary startingCards;
    // The legacy's effects are combined into an empty dictionary of this run's own, so the legacy
    // itself, shared through the compendium, is only read.
    startingCards.CombineAspects(legacy.Effects);
    for (const auto& [elementId, quantity] : startingCards) {
        std::shared_ptr<IElementStack> stack =
            tabletop->ProvisionElementStack(elementId, quantity, Source::Existing(), "");
        // Only a stack with a view can be placed on the table; one of another kind is provisioned
        // and left without a position.
        if (auto* card = dynamic_cast<ElementStackToken*>(stack.get()))
            choreographer.ArrangeTokenOnTable(*card, Loading, std::nullopt, false, true);
    }
}

void TabletopManager::SetStartingCharacterInfo(const Legacy& legacy) {
    _character->SetName(Localised("UI_TAP_TO_NAME"));
    _character->SetProfession(legacy.Label);
}

void TabletopManager::DealStartingDecks() {
    // Each deck specification gets a deck instance of its own in this run, and Reset readies it
    // for the first draw. The character and this loop share the same instance, so resetting it
    // after it is added still takes effect there.
    for (const std::shared_ptr<IDeckSpec>& spec : _compendium->GetAllDeckSpecs()) {
        auto deck = std::make_shared<DeckInstance>(spec);
        _character->DeckInstances().push_back(deck);
        deck->Reset();
    }
}

// Empties the run in place so that a save can be read into it: the heart first, then the decks,
// the situations and the cards on the table. The character stays the same object, which matters
// because the services and the chronicler hold pointers or references to it.
void TabletopManager::ClearGameState(Heart& heart, IGameEntityStorage& storage,
                                     TabletopTokenContainer& table) {
    heart.Clear();
    storage.SetDeckInstances({});
    for (const auto& situation : _situations->GetRegisteredSituations())
        situation->Retire();
    // The cards go without a visual effect, since they are being replaced and not burnt or spent
    // in play.
    for (const auto& stack : table.GetElementStacksManager().GetStacks())
        stack->Retire(CardVFX::None);
}

void TabletopManager::RestartGame() {
    // This mark is what BeginGame reads when the same scene has loaded again. It has to be set
    // before the load, or an active save would be picked up in place of a new run.
    CrossSceneState::RestartingGame();
    fw::Scenes::Load(fw::Scenes::ActiveName());
}

// Loads a slot and reports the outcome to the player; a failure of the load itself is caught here
// and not passed on. After one, active saves are held back, so IsSafeToAutosave stays false and
// the file that would not load is not written over until BeginNewGame allows saves again.
void TabletopManager::LoadGame(int slot) {
    if (speedController)
        speedController->SetPausedState(true, false, true);
    GameSaveManager manager = MakeSaveManager();
    try {
        LoadChosenSave(manager, slot);
    } catch (const std::exception& error) {
        GameSaveManager::HoldBackActiveSaves();
        if (notifier)
            notifier->ShowNotificationWindow(Localised("UI_LOADFAILEDTITLE"), Localised("UI_LOADFAILEDDESC"),
                                             true);
        fw::GameLog::Log(std::string("Failed to load game (see exception for details): ") + error.what(),
                         fw::MessageLevel::Error);
    }
    // Paused once more, because the heart was cleared and refilled in between. No sound is asked
    // for, and the flash shows only if the state really changes.
    if (speedController)
        speedController->SetPausedState(true, false, true);
    // The loaded character may follow another legacy than the one the overview was set up with at
    // the start, so it is set up again.
    if (elementOverview)
        elementOverview->Initialise(_character->ActiveLegacy(), _stackManagers, _compendium);
}

void TabletopManager::LoadChosenSave(GameSaveManager& manager, int slot) {
    // An empty result means no copy could be chosen. The exception goes to LoadGame's catch, and
    // the table has not been touched yet.
    std::optional<SaveCopy> save = manager.ChooseSaveToLoad(slot);
    if (!save)
        throw std::runtime_error("There is no readable save to load");
    // Everything that would make the import fail is found before the table
    // is touched, so a refused save leaves the run as it was.
    SavedGame checked = manager.CheckSaveCanLoad(*save);
    // Every card of the table goes and comes back: the counts on show are
    // made once, at the end.
    StackManagersCatalogue::ChangeRun changes(*_stackManagers);
    ClearGameState(*_heart, *_character, *tabletop);
    manager.ImportHashedSaveToState(*tabletop, *_character, *save, std::move(checked));
    // A save can leave the character without a legacy. The first one fills the gap, because the
    // lines below and the overview in LoadGame use the active legacy.
    if (!_character->ActiveLegacy())
        _character->SetActiveLegacy(_compendium->GetAllLegacies().front());
    CrossSceneState::SetChosenLegacy(_character->ActiveLegacy());
    if (statusBar)
        statusBar->UpdateCharacterDetailsView(*_character);
    ReopenSavedWindows();
    if (notifier)
        notifier->ShowNotificationWindow(Localised("UI_LOADEDTITLE"), Localised("UI_LOADEDDESC"), true);
}

// Runs after the import, when the situations are registered again: those marked open get their
// windows back at the position kept for them, and the others stay closed.
void TabletopManager::ReopenSavedWindows() {
    for (const auto& situation : _situations->GetRegisteredSituations())
        if (situation->IsOpen)
            situation->OpenWindow(situation->RestoreWindowPosition);
}

// A new manager is made for each use. Nothing is lost by that: whether a save is pending, active
// saves are held back or a warning was raised is asked of the class, not of one manager.
GameSaveManager TabletopManager::MakeSaveManager() const {
    return GameSaveManager(std::make_shared<GameDataImporter>(_compendium),
                           std::make_shared<GameDataExporter>(), cloud);
}

// --- The frame -----------------------------------------------------------

void TabletopManager::OnUpdate() {
    if (_disabled)
        return;
    // Closing the desktop window ends the process after this frame: the
    // play since the last autosave is written now or lost.
    if (fw::Application::QuitRequested() && !std::exchange(_savedBeforeQuit, true) && IsSafeToAutosave())
        SaveBeforeBackground();
    if (hotkeyWatcher)
        hotkeyWatcher->WatchForGameplayHotkeys();
    if (intermittentAnimatableController)
        intermittentAnimatableController->CheckForCardAnimations();
    // A paused heart is still advanced, by zero seconds: no game time passes, but work that does
    // not depend on time can be done while the player rearranges the table.
    if (_heart->IsPaused())
        _heart->AdvanceTime(0);
    // With nothing in hand the drag count is set to zero outright, not lowered by one, so a drag
    // that ended without withdrawing its request cannot go on forbidding saves.
    if (!DraggableToken::itemBeingDragged)
        SaveBlockers::Clear(NonSaveableType::Drag);
    // Takes up the save that OnAppPause could not make. ForceAutosave only fills the timer, and
    // the Autosave call right below acts on it in the same frame.
    if (_saveWhenSafe && IsSafeToAutosave()) {
        _saveWhenSafe = false;
        ForceAutosave();
    }
    Autosave();
}

void TabletopManager::Autosave() {
    if (_autosaveInterval <= AutosaveOff)
        return;
    // The timer keeps running while saving is blocked. With an interval of 300 seconds and a card
    // held from 299 to 304, the save falls on the first safe frame after 304 and not a whole
    // interval later.
    _housekeepingTimer += fw::Time::Delta();
    if (_housekeepingTimer < _autosaveInterval || !IsSafeToAutosave())
        return;
    // Reset before the save begins, because the save takes several frames and each of them would
    // otherwise start another.
    _housekeepingTimer = 0;
    Run(SaveGameAsync(
        true, 0, false,
        [this](bool saved) {
            // A failed save is tried again after AutosaveRetrySeconds: the timer is set that far
            // short of the interval, so neither the next frame nor a full interval later.
            if (!saved)
                _housekeepingTimer = _autosaveInterval - AutosaveRetrySeconds;
        },
        false));
}

void TabletopManager::OnAppPause(bool paused) {
    if (!paused || _disabled)
        return;
    // Shown, never hidden: the player comes back to a paused game.
    if (optionsPanel && !optionsPanel->GetVisibility())
        optionsPanel->ToggleVisibility();
    // A phone may end an app in the background without a word; a save
    // that waited for the autosave could lose minutes of play.
    if (IsSafeToAutosave())
        SaveBeforeBackground();
    else
        _saveWhenSafe = true;
}

void TabletopManager::SaveBeforeBackground() {
    // Frames may not come again before the app is ended, so the save is
    // written here and now. One already being written covers it.
    if (GameSaveManager::SavePending())
        return;
    // Drives the save to its end without leaving this call. Next returns false when the task is
    // over, and Value stays empty until there is a result; between steps the thread yields, so
    // that other threads can get on with their part.
    GameSaveManager::SaveTask save = MakeSaveManager().SaveActiveGameAsync(*tabletop, _character, 0, false);
    try {
        while (save.Next() && !save.Value())
            std::this_thread::yield();
    } catch (const std::exception& error) {
        fw::GameLog::Log(std::string("Failed to save game (see exception for details): ") + error.what(),
                         fw::MessageLevel::Error);
    }
}

void TabletopManager::OnImmediateGui() {
    OnScreenLog::DrawLog();
}

// --- Saving and pausing --------------------------------------------------

void TabletopManager::ForceAutosave() {
    // Does not save by itself but makes the timer look full, so the next call of Autosave saves as
    // soon as that is allowed. With autosaving off the timer is left alone.
    if (_autosaveInterval > AutosaveOff)
        _housekeepingTimer = _autosaveInterval;
}

void TabletopManager::RequestNonSaveableState(NonSaveableType type, bool forbidSaves) {
    SaveBlockers::Request(type, forbidSaves);
}

bool TabletopManager::IsSafeToAutosave() const {
    // Three things forbid a save: the run has ended, some work in progress blocks it, or a failed
    // load holds active saves back. The callers in this class test this first, so a further reason
    // belongs here.
    return !_ended && !SaveBlockers::AnyBlocked() && !GameSaveManager::ActiveSavesHeldBack();
}

// Saves across several frames. The heart stands still only while the save task is made and beats
// again before the waiting starts, so play goes on during the rest. Outside the early refusal, the
// notice, the timer and the pause after a failure are settled before onComplete hears the result.
fw::Task TabletopManager::SaveGameAsync(bool withNotification, int slot, bool saveConfig,
                                        std::function<void(bool)> onComplete, bool quit) {
    if (!IsSafeToAutosave()) {
        // Whoever asked (the settings panel's Save button) must hear of it.
        if (onComplete)
            onComplete(false);
        co_return;
    }
    Heart& heart = *_heart;
    const bool wasPaused = heart.IsPaused();
    if (!wasPaused)
        heart.StopBeating();
    std::optional<GameSaveManager::SaveTask> save;
    try {
        // The optional stays empty if making the task throws. That is told apart further down from
        // a task that ran and failed: the first also pauses the game.
        save.emplace(MakeSaveManager().SaveActiveGameAsync(*tabletop, _character, slot, saveConfig));
    } catch (const std::exception& error) {
        if (notifier)
            notifier->ShowSaveError(true);
        fw::GameLog::Log(std::string("Failed to save game (see exception for details): ") + error.what(),
                         fw::MessageLevel::Error);
    }
    // The heart is resumed directly and not through the speed controller, so the short stop makes
    // no sound and leaves the buttons alone. A heart that was paused before stays paused, and on
    // quitting it is not started again.
    if (!wasPaused && !quit)
        heart.ResumeBeating();

    bool saved = false;
    if (save) {
        co_await fw::NextFrame();
        try {
            while (save->Next() && !save->Value())
                co_await fw::NextFrame();
            // Success takes all three: the task has not run out, it has a result, and that result
            // is true. A task that ends without a value therefore counts as failed, as does one
            // that throws.
            saved = !save->Done() && save->Value() && *save->Value();
        } catch (const std::exception& error) {
            fw::GameLog::Log(std::string("Failed to save game (see exception for details): ") + error.what(),
                             fw::MessageLevel::Error);
        }
    }
    if (withNotification && saved && autosaveNotifier) {
        autosaveNotifier->SetDuration(AutosaveNoticeSeconds);
        autosaveNotifier->Show();
    }
    // Any successful save restarts the autosave interval, including one the player asked for; a
    // failed one leaves the timer alone.
    if (saved)
        _housekeepingTimer = 0;
    // The warning is a static flag, so it is cleared once it has paused the game; left standing it
    // would pause the game again after the next save, even a good one.
    if (GameSaveManager::SaveErrorWarningTriggered() || !save) {
        if (!GetPausedState())
            SetPausedState(true);
        GameSaveManager::ClearSaveErrorWarning();
    }
    if (onComplete)
        onComplete(saved);
}

bool TabletopManager::IsPaused() const {
    return _heart && _heart->IsPaused();
}

void TabletopManager::SetPausedState(bool paused) {
    if (speedController)
        speedController->SetPausedState(paused, true, false);
}

bool TabletopManager::GetPausedState() const {
    // Without a speed controller in the scene the heart is asked directly, so the answer is still
    // right.
    return speedController ? speedController->GetPausedState() : IsPaused();
}

void TabletopManager::LockSpeedController(bool locked) {
    if (speedController)
        speedController->LockToPause(locked);
}

void TabletopManager::SetAutosaveInterval(float minutes) {
    // Minutes become seconds, the unit of the housekeeping timer: 5 gives 300. The settings' own
    // value for "off" is turned into AutosaveOff, which the timer code compares with.
    _autosaveInterval = minutes == AutosaveIntervalOff ? AutosaveOff : minutes * 60;
}

// --- Display settings ----------------------------------------------------

void TabletopManager::SetGridSnapSize(float snapSize) {
    // Halves round to even, as the settings slider shows them.
    switch (static_cast<int>(std::nearbyint(snapSize))) {
    // The setting is a step, not a size, and a higher step means a finer grid: 1, 2 and 3 give
    // 1.0, 0.5 and 0.25, anything else 0. Both 1.5 and 2.5 round to 2 and so give 0.5.
    case 1:
        GridSnapping::SetGridSnapSize(1.0f);
        break;
    case 2:
        GridSnapping::SetGridSnapSize(0.5f);
        break;
    case 3:
        GridSnapping::SetGridSnapSize(0.25f);
        break;
    default:
        GridSnapping::SetGridSnapSize(0.0f);
        break;
    }
}

void TabletopManager::SetHighContrast(bool on) {
    // The mode is set before the notice goes out, so whatever refreshes itself in answer already
    // reads the new value.
    highContrastMode = on;
    LanguageManager::LanguageChangeHasOccurred();
}

void TabletopManager::SetStickyDrag(bool on) {
    DraggableToken::stickyDragMode = on;
}

bool TabletopManager::GetStickyDrag() {
    return DraggableToken::stickyDragMode;
}

// --- The rules' requests on the table ------------------------------------

std::vector<TokenAndSlot>
TabletopManager::FillTheseSlotsWithFreeStacks(const std::vector<TokenAndSlot>& slotsToFill) {
    return _greedySlots->FillTheseSlotsWithFreeStacks(
        slotsToFill, [this](const std::shared_ptr<IElementStack>& card, const TokenAndSlot& pair,
                            SituationController*) { SendToGreedySlot(card, pair); });
}

// Tells the greedy search which cards to pass over. A card without a view is never busy and one
// being animated always is. A card in the player's hand is busy only when the stored setting is 1
// or more; at 0 the slot may take it out of the hand, which SendToGreedySlot prepares for by
// ending the drag.
bool TabletopManager::IsBusyForGreedySlot(const IElementStack& card) const {
    const auto* token = dynamic_cast<const DraggableToken*>(&card);
    if (!token)
        return false;
    if (token->IsBeingAnimated)
        return true;
    return fw::StoredSettings::GetInt(AllowExploitsSetting) >= 1 && DraggableToken::itemBeingDragged == token;
}

void TabletopManager::SendToGreedySlot(const std::shared_ptr<IElementStack>& card, const TokenAndSlot& pair) {
    auto* token = dynamic_cast<DraggableToken*>(card.get());
    if (token && DraggableToken::itemBeingDragged == token) {
        // The drag ends properly: the card takes the pointer again and the
        // glows of the drag go out before it leaves the player's hand.
        DraggableToken::SetReturn(false, "Drag aborted by greedy slot");
        DraggableToken::CancelDrag();
    }
    // The situation is told that a card is on its way and, once the card is in, that the wait is
    // over. Both ways below keep this pair: a card without a view is accepted and reported at
    // once, a flying one when it lands.
    SituationController& situation = *pair.Token->SituationController();
    situation.NotifyGreedySlotAnim();
    auto* card3d = dynamic_cast<ElementStackToken*>(card.get());
    if (!card3d) {
        // A card without a view has nowhere to fly from.
        pair.RecipeSlot->AcceptStack(card, Context(Context::ActionSource::GreedySlot));
        situation.HandleOnGreedySlotAnimDone();
        return;
    }
    // The card is prepared for the flight before the flight starts. The slot gets it only on
    // landing, through ElementGreedyAnimDone, and the situation hears of it after that.
    _choreographer->PrepareElementForGreedyAnim(*card3d, *pair.Token);
    _choreographer->MoveElementToSituationSlot(
        *card3d, pair,
        // A flight the scene's end cuts short finds no choreographer.
        [weakChoreographer = std::weak_ptr<Choreographer>(_choreographer)](ElementStackToken& landed,
                                                                           const TokenAndSlot& target) {
            if (auto choreographer = weakChoreographer.lock())
                choreographer->ElementGreedyAnimDone(landed, target);
            if (target.Token && target.Token->SituationController())
                target.Token->SituationController()->HandleOnGreedySlotAnimDone();
        },
        0.0f);
}

// Covers the cards lying on the table; those held by situations are aged separately through
// DecayStacksInResults, so a full step of decay needs both calls with the same interval.
void TabletopManager::DecayStacksOnTable(float interval) {
    for (const auto& stack : tabletop->GetElementStacksManager().GetStacks())
        if (stack->Decays())
            stack->Decay(interval);
}

void TabletopManager::DecayStacksInResults(float interval) {
    for (const auto& situation : _situations->GetRegisteredSituations())
        situation->TryDecayContents(interval);
}

// The limit holds for each place and is not shared between them. With a limit of 2, the table,
// each starting slot of an unstarted situation and each finished situation's results may all lose
// up to 2, so the total can be far higher.
void TabletopManager::PurgeElement(const std::string& elementId, int maxToPurge) {
    const std::shared_ptr<Element> element = _compendium->GetElementById(elementId);
    if (!element) {
        fw::GameLog::Log("Nothing purged: no element " + elementId, fw::MessageLevel::Warning);
        return;
    }
    tabletop->GetElementStacksManager().PurgeElement(*element, maxToPurge);
    for (const auto& situation : _situations->GetRegisteredSituations()) {
        switch (situation->SituationClock().State()) {
        case SituationState::Unstarted: {
            RecipeSlots slots = situation->SituationWindow().GetStartingSlots();
            for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
                TryPurgeElement(**slot, *element, maxToPurge);
            break;
        }
        case SituationState::Complete:
            situation->SituationWindow().GetResultsStacksManager().PurgeElement(*element, maxToPurge);
            break;
        default:
            // In the remaining states only the first ongoing slot is looked at, and a situation
            // may have none at all, hence the test before front().
            if (RecipeSlots slots = situation->GetOngoingSlots(); !slots.empty())
                TryPurgeElement(*slots.front(), *element, maxToPurge);
            break;
        }
    }
}

void TabletopManager::HaltVerb(const std::string& verbId, int maxToHalt) {
    VerbPatternMatches::ForEach(_situations->GetRegisteredSituations(), verbId, maxToHalt,
                                [](SituationController& situation) { situation.Halt(); });
}

void TabletopManager::DeleteVerb(const std::string& verbId, int maxToDelete) {
    // Takes the same pattern and limit as HaltVerb, but retires the matching situations, as
    // clearing the table does, where HaltVerb only halts them.
    VerbPatternMatches::ForEach(_situations->GetRegisteredSituations(), verbId, maxToDelete,
                                [](SituationController& situation) { situation.Retire(); });
}

void TabletopManager::GroupAllStacks() {
    // Merging changes many stacks at once. The run object lives to the end of the function, so the
    // catalogue handles them as one change and not card by card.
    StackManagersCatalogue::ChangeRun changes(*_stackManagers);
    const std::vector<ElementStackToken*> absorbers =
        ElementStackGrouping::MergeLikeCards(tabletop->GetTokens());
    for (ElementStackToken* card : absorbers)
        card->Run(card->PulseGlow());
    // One sound for the whole merge, however many cards took others in, and none when nothing
    // could be merged.
    if (!absorbers.empty())
        SoundEffects::Play(MergeSound);
}

AspectsInContext
TabletopManager::GetAspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation) {
    return _aspectsInPlay->InContext(std::move(aspectsInSituation));
}

std::vector<std::shared_ptr<IElementStack>>
TabletopManager::FindAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) {
    return _greedySlots->FindAllStacksForSlotSpecificationOnTabletop(slot);
}

void TabletopManager::HighlightAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) {
    // Measured in real time, so the wait between two pings is the same whether the game is paused,
    // at normal speed or fast.
    const double now = fw::Time::RealSinceStart();
    if (now - _cardPingLastTriggered <= CardPingSeconds)
        return;
    _cardPingLastTriggered = now;
    if (!fw::Blueprints::Has(CardPingEffect))
        return;
    // The cards come from the same search object the greedy slots use. Cards without a view are
    // skipped, as the ping is spawned as a child of the card's own object.
    for (const auto& stack : FindAllStacksForSlotSpecificationOnTabletop(slot))
        if (auto* card = dynamic_cast<DraggableToken*>(stack.get()))
            if (fw::GameObject* ping = fw::Blueprints::Spawn(CardPingEffect, &card->Owner()))
                ping->SetActive(true);
}

void TabletopManager::SetHighlightedElement(const std::string& elementId, int quantity) {
    if (accessibleCards && cardHoverDetail)
        cardHoverDetail->ShowElement(elementId, quantity);
}

void TabletopManager::BeginNewSituation(
    const SituationCreationCommand& command,
    const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage) {
    // The choreographer refuses a verb already active and grows the new
    // token out of its source into free space.
    if (_situationFactory && _choreographer)
        _choreographer->BeginNewSituation(command, withStacksInStorage);
}

void TabletopManager::CloseAllDetailsWindows() {
    if (notifier)
        notifier->HideDetails();
}

void TabletopManager::CloseAllSituationWindowsExcept(SituationController* except, bool instant) {
    // Situations are compared by address, so a null exception matches none and closes every
    // window; CloseAllSituationWindowsInstantly relies on this.
    for (const auto& situation : _situations->GetRegisteredSituations())
        if (situation.get() != except)
            situation->CloseWindow(instant);
}

bool TabletopManager::IsSituationWindowOpen() const {
    const auto situations = _situations->GetRegisteredSituations();
    return std::any_of(situations.begin(), situations.end(),
                       [](const auto& situation) { return situation->IsOpen; });
}

// --- The map visit -------------------------------------------------------

void TabletopManager::ShowVoderuMap(SituationController& situation, fw::GameObject& origin,
                                    PortalEffect effect) {
    if (!_mapVisit) {
        fw::GameLog::Log("This scene has no map; the door stays shut", fw::MessageLevel::Warning);
        return;
    }
    // The situation is remembered before the visit opens and forgotten again if the visit is
    // refused, so a door that stayed shut leaves no situation waiting for a card. The link does
    // not keep the situation alive; ReceiveFromMap checks whether it still exists.
    _voderuSituation = situation.shared_from_this();
    if (!_mapVisit->ShowVoderuMap(origin, effect))
        _voderuSituation.reset();
}

void TabletopManager::ReturnFromVoderu(fw::GameObject& origin, ElementStackToken& card) {
    if (_mapVisit)
        _mapVisit->ReturnFromVoderu(origin, &card);
    else
        SaveBlockers::Flush();
}

bool TabletopManager::IsInVoderu() {
    // Reads the process-wide blocker, so it needs no manager. IsMapVisitOpen asks this scene's own
    // visit instead, and the two need not agree at every moment.
    return SaveBlockers::IsBlocked(NonSaveableType::Voderu);
}

bool TabletopManager::IsMapVisitOpen() const {
    return _mapVisit && _mapVisit->IsInVoderu();
}

void TabletopManager::CloseAllSituationWindowsInstantly() {
    CloseAllSituationWindowsExcept(nullptr, true);
}

void TabletopManager::LockToPause(bool locked) {
    LockSpeedController(locked);
}

void TabletopManager::PauseWithFlash() {
    if (speedController)
        speedController->SetPausedState(true, false, true);
}

void TabletopManager::PlayVoderuMusic() {
    if (backgroundMusic)
        backgroundMusic->PlayVoderuClip();
}

void TabletopManager::PlayTableMusic() {
    if (backgroundMusic)
        backgroundMusic->PlayRandomClip();
}

void TabletopManager::ShowTable(bool show) {
    tabletop->Show(show);
}

void TabletopManager::ReceiveFromMap(ElementStackToken* card, const std::string& journalEntry) {
    // The link is taken and cleared before anything else, so each visit delivers once. A situation
    // still there gets the card; without one the card goes back to the table.
    const std::shared_ptr<SituationController> situation = _voderuSituation.lock();
    _voderuSituation.reset();
    if (!situation) {
        // The situation went while the map was open: the card is not lost.
        if (card)
            card->ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
        return;
    }
    if (card) {
        // The card and its note go in before the window opens, so the player sees them there at
        // once. Coming back without a card still opens the window.
        situation->AddToResults(card->SharedStack(), Context(Context::ActionSource::PlayerDrag));
        // A card that came without words leaves no empty note behind.
        if (!journalEntry.empty())
            situation->AddNote(Notification("", journalEntry));
    }
    situation->OpenWindow();
}

void TabletopManager::ToggleLog() {
    fw::GameLog::ToggleScreenLog();
}

void TabletopManager::OpenDebug(bool accessCheckPasses) {
    // The panel may be absent. The first argument is then false, and the console calls the closing
    // function only while the settings show, so the function never runs with a null panel.
    IOptionsPanel* panel = optionsPanel.Get();
    if (IDebugConsole* console = debugTools.Get())
        console->ToggleFromSettings(panel && panel->GetVisibility(), accessCheckPasses,
                                    [panel] { panel->ToggleVisibility(); });
}

void TabletopManager::CloseDebug() {
    if (IDebugConsole* console = debugTools.Get())
        console->Close();
}

// --- The end of a run ----------------------------------------------------

fw::Task TabletopManager::EndGame(std::shared_ptr<Ending> ending, SituationController& endingSituation) {
    // The run is over for good: no save may write the burning table over
    // the between-runs state, and a second ending changes nothing.
    if (_ended)
        co_return;
    // Set before the first wait, so an ending signalled during the frames of the save below
    // already finds it, and IsSafeToAutosave is false from here on.
    _ended = true;
    fw::GameLog::Log("TabletopManager.EndGame()", fw::MessageLevel::Info);
    fw::StoredSettings::SetInt(CompletedRunsSetting, fw::StoredSettings::GetInt(CompletedRunsSetting, 0) + 1);
    // The chronicle reads the situations and stacks as they stand at the end, and it writes to the
    // character, so it comes before the character is handed on as the defunct one, from which
    // SetupServices makes the next.
    _chronicler->ChronicleGameEnd(_situations->GetRegisteredSituations(),
                                  _stackManagers->GetRegisteredStackManagers(), *ending);
    // Ending, character and the legacies to choose from are all in place before SaveInactiveGame
    // is called, since that save is the state between runs.
    CrossSceneState::SetCurrentEnding(ending);
    CrossSceneState::SetDefunctCharacter(_character);
    CrossSceneState::SetAvailableLegacies(LegacySelector(*_compendium).DetermineLegacies(*ending));
    // The ending is held by the coroutine's own shared_ptr and survives the waits. The token is a
    // bare pointer, so the situation has to stay alive until the animation has been triggered.
    ISituationAnchor* token = &endingSituation.SituationToken();

    try {
        // A failure here is logged and goes no further: the ending still plays, and the state in
        // memory carries the run's result to the next scene.
        GameSaveManager::SaveTask save = MakeSaveManager().SaveInactiveGame(nullptr, true);
        while (save.Next() && !save.Value())
            co_await fw::NextFrame();
    } catch (const std::exception& error) {
        fw::GameLog::Log(std::string("Failed to save game (see exception for details) ") + error.what(),
                         fw::MessageLevel::Error);
    }
    if (endGameAnimController)
        endGameAnimController->TriggerEnd(token,
                                          ending->Anim.empty() ? DefaultEndingAnimation : ending->Anim);
}

void TabletopManager::SignalImpendingDoom(ISituationAnchor& situationToken) {
    // Keeps the ids of the situations heading for an ending, each at most once however often it
    // signals. With two of them running, the end of the first leaves one id and the music stays;
    // only when the second goes does the usual music return.
    _currentDoomTokens.insert(situationToken.EntityId());
    if (backgroundMusic)
        backgroundMusic->PlayImpendingDoom();
}

void TabletopManager::NoMoreImpendingDoom(ISituationAnchor& situationToken) {
    _currentDoomTokens.erase(situationToken.EntityId());
    if (_currentDoomTokens.empty() && backgroundMusic)
        backgroundMusic->NoMoreImpendingDoom();
}

Heart* TabletopManager::TheHeart() const {
    return _heart.Get();
}

std::string TabletopManager::Localised(const char* id) {
    // A text missing from the table shows its own id, such as UI_LOADEDTITLE, so a gap in a
    // translation is visible and does not leave an empty window.
    return LanguageTable::Get(id).value_or(id);
}

} // namespace kestal
