#include "engine/SituationController.h"

#include "content/model/CreatedVerb.h"
#include "content/services/SaveConstants.h"
#include "engine/AspectMatchFilter.h"
#include "engine/CoroutinesManager.h"
#include "engine/DefaultDice.h"
#include "engine/ElementStacksManager.h"
#include "engine/IDice.h"
#include "engine/RecipeConductor.h"
#include "engine/SituationClock.h"
#include "engine/SituationEffectExecutor.h"
#include "engine/SituationState.h"
#include "engine/SituationsCatalogue.h"
#include "engine/SoundEffects.h"
#include "engine/StackManagersCatalogue.h"
#include "engine/TextRefiner.h"
#include "framework/GameLog.h"
#include "seams/INotifier.h"
#include "seams/Notification.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

namespace {

constexpr float ImageBurnSeconds = 20.0f;
constexpr float ImageBurnScale = 2.0f;
constexpr int WideWindowAboveSlots = 3;

int CountCards(const ElementStacks& stacks) {
    int total = 0;
    for (const auto& stack : stacks)
        if (!stack->Defunct())
            total = AspectsDictionary::SaturatingAdd(total, stack->Quantity());
    return total;
}

} // namespace

SituationController::SituationController(const TableServices& tableServices) : services(tableServices) {}

void SituationController::Initialise(const SituationCreationCommand& command,
                                     std::shared_ptr<ISituationAnchor> token,
                                     std::shared_ptr<ISituationDetails> window, Heart& heart,
                                     std::unique_ptr<ISituationClock> clock) {
    situationToken = std::move(token);
    situationWindow = std::move(window);
    services.situations->RegisterSituation(shared_from_this());

    const std::shared_ptr<IVerb> verb = command.GetBasicOrCreatedVerb();
    situationToken->Initialise(verb, *this, heart);
    if (command.SourceToken)
        SoundEffects::Play("SituationTokenCreate");
    situationWindow->Initialise(verb, *this, heart);

    _clock = clock ? std::move(clock)
                   : std::make_unique<kestal::SituationClock>(command.TimeRemaining, command.State,
                                                              command.Recipe, this);

    switch (command.State) {
    case SituationState::FreshlyStarted:
    case SituationState::Ongoing:
    case SituationState::RequiringExecution:
        SetUpActive(command);
        break;
    case SituationState::Complete:
        SetUpCompleted(command);
        break;
    case SituationState::Unstarted:
        situationWindow->SetUnstarted();
        break;
    default:
        throw std::runtime_error("Tried to create situation for " + verb->Id() + " with unknown state");
    }
}

void SituationController::SetUpActive(const SituationCreationCommand& command) {
    if (command.State == SituationState::FreshlyStarted)
        _clock->Start(command.Recipe);
    situationWindow->SetOngoing(*command.Recipe);
    situationToken->DisplayMiniSlot(command.Recipe->SlotSpecifications);
    DisplayTimeRemaining();
    if (command.OverrideTitle)
        situationWindow->SetTitle(*command.OverrideTitle);
    UpdateSituationDisplayForPossiblePredictedRecipe();
    if (command.Recipe->BurnImage)
        BurnImageUnderToken(*command.Recipe->BurnImage);
}

void SituationController::SetUpCompleted(const SituationCreationCommand& command) {
    _clock = std::make_unique<kestal::SituationClock>(std::nullopt, SituationState::Complete, nullptr, this);
    situationWindow->SetComplete();
    if (command.OverrideTitle)
        situationWindow->SetTitle(*command.OverrideTitle);
    if (command.CompletionCount >= 0)
        situationToken->SetCompletionCount(command.CompletionCount);
}

AspectsInContext SituationController::AspectsInContextFor(AspectsDictionary aspectsInSituation) const {
    return services.tabletop->GetAspectsInContext(
        std::make_shared<const AspectsDictionary>(std::move(aspectsInSituation)));
}

HeartbeatResponse SituationController::ExecuteHeartbeat(float interval) {
    RecipeConductor conductor(*services.compendium, AspectsInContextFor(GetAspectsAvailableToSituation(true)),
                              *services.dice, *services.character);
    _clock->Continue(conductor, interval, greedyAnimIsActive);

    HeartbeatResponse response;
    if (_clock->State() == SituationState::Ongoing && _clock->TimeRemaining() > HOUSEKEEPING_CYCLE_BEATS) {
        std::shared_ptr<IRecipeSlot> greedySlot = situationWindow->GetUnfilledGreedySlot();
        if (greedySlot && !greedySlot->Defunct() && !_retired)
            response.SlotsToFill.push_back(TokenAndSlot{situationToken, std::move(greedySlot)});
    }
    return response;
}

void SituationController::AttemptActivateRecipe() {
    if (_clock->State() != SituationState::Unstarted)
        return;
    const AspectsInContext aspectsInContext =
        AspectsInContextFor(situationWindow->GetAspectsFromAllSlottedElements(true));
    const std::shared_ptr<Recipe> recipe = services.compendium->GetFirstRecipeForAspectsWithVerb(
        aspectsInContext, situationToken->EntityId(), *services.character, false);
    if (!recipe)
        return;

    _clock->Start(recipe);
    SoundEffects::Play("SituationBegin");
    situationWindow->SetSlotConsumptions();
    StoreStacks(situationWindow->GetStartingStacks());

    RecipeConductor conductor(*services.compendium, aspectsInContext, *services.dice, *services.character);
    _clock->Continue(conductor, 0, false);
    if (recipe->BurnImage)
        BurnImageUnderToken(*recipe->BurnImage);
}

void SituationController::StartingSlotsUpdated() {
    if (_clock->State() != SituationState::Unstarted)
        return;
    const AspectsInContext aspectsInContext =
        AspectsInContextFor(situationWindow->GetAspectsFromAllSlottedElements(true));
    const AspectsDictionary shownAspects = situationWindow->GetAspectsFromAllSlottedElements(false);
    situationWindow->DisplayAspects(shownAspects);

    const std::string verbId = situationToken->EntityId();
    if (auto recipe = services.compendium->GetFirstRecipeForAspectsWithVerb(aspectsInContext, verbId,
                                                                            *services.character, false))
        situationWindow->DisplayStartingRecipeFound(*recipe);
    else if (auto hint = services.compendium->GetFirstRecipeForAspectsWithVerb(aspectsInContext, verbId,
                                                                               *services.character, true))
        situationWindow->DisplayHintRecipeFound(*hint);
    else if (aspectsInContext.AspectsInSituation()->empty())
        situationWindow->SetUnstarted();
    else
        situationWindow->DisplayNoRecipeFound();
}

void SituationController::DisplayTimeRemaining() {
    situationToken->DisplayTimeRemaining(_clock->Warmup(), _clock->TimeRemaining(),
                                         currentEndingFlavourToSignal);
    situationWindow->DisplayTimeRemaining(_clock->Warmup(), _clock->TimeRemaining(),
                                          currentEndingFlavourToSignal);
}

// --- Clock callbacks -------------------------------------------------------

void SituationController::SituationBeginning(std::shared_ptr<Recipe> withRecipe) {
    situationToken->DisplayStackInMiniSlot({});
    situationToken->DisplayMiniSlot(withRecipe->SlotSpecifications);
    situationWindow->SetOngoing(*withRecipe);
    StoreStacks(situationWindow->GetStartingStacks());
    UpdateSituationDisplayForPossiblePredictedRecipe();
    situationWindow->DisplayAspects(GetAspectsAvailableToSituation(false));
    if (withRecipe->BurnImage)
        BurnImageUnderToken(*withRecipe->BurnImage);
}

void SituationController::SituationOngoing() {
    DisplayTimeRemaining();
}

void SituationController::SituationExecutingRecipe(const ISituationEffectCommand& command) {
    situationWindow->SetSlotConsumptions();
    StoreStacks(situationWindow->GetOngoingStacks());
    if (command.AsNewSituation())
        ExpelToNewSituation(command);
    else
        RunRecipeEffects(command);
}

// The recipe runs in a situation of its own verb; the expelled cards go along
// and its effects wait until that situation executes it.
void SituationController::ExpelToNewSituation(const ISituationEffectCommand& command) {
    ElementStacks expelled;
    const std::optional<Expulsion>& expulsion = command.GetExpulsion();
    if (expulsion && expulsion->Limit > 0) {
        expelled = AspectMatchFilter(expulsion->Filter).FilterElementStacks(GetStoredStacks());
        if (expelled.size() > static_cast<std::size_t>(expulsion->Limit))
            expelled.resize(static_cast<std::size_t>(expulsion->Limit));
    }
    SituationCreationCommand newSituation(services.compendium->GetOrCreateVerbForCommand(command),
                                          command.GetRecipe(), SituationState::FreshlyStarted,
                                          situationToken.get());
    services.tabletop->BeginNewSituation(newSituation, expelled);
    situationWindow->DisplayStoredElements();
}

void SituationController::RunRecipeEffects(const ISituationEffectCommand& command) {
    const Recipe& recipe = *command.GetRecipe();
    services.character->AddExecutionsToHistory(recipe.Id, 1);
    SituationEffectExecutor(*services.tabletop, *services.compendium)
        .RunEffects(command, situationWindow->GetStorageStacksManager(), *services.character, *services.dice);
    if (recipe.EndingFlag)
        BeginEndingOnce(recipe);
    situationWindow->DisplayStoredElements();
    TryOverrideVerbIcon(situationWindow->GetAspectsFromStoredElements(true));
}

// A run ends once. A second ending recipe (another situation's, or one linked
// from the first) would record the run again, choose legacies again and write
// the between-runs save over the first ending's, so it is logged and ignored.
// The run's character is marked extinct by the first ending; that is the
// record of "this run has ended" that every situation of the run shares.
void SituationController::BeginEndingOnce(const Recipe& recipe) {
    if (services.character->State == CharacterState::Extinct) {
        fw::GameLog::Log("Ignoring ending " + *recipe.EndingFlag + " of recipe " + recipe.Id +
                             ": this run has already ended",
                         fw::MessageLevel::Warning);
        return;
    }
    services.character->State = CharacterState::Extinct;
    std::shared_ptr<Ending> ending = services.compendium->GetEndingById(*recipe.EndingFlag);
    CoroutinesManager::StartPersistentTask(services.tabletop->EndGame(std::move(ending), *this));
}

void SituationController::SituationComplete() {
    const ElementStacks results = GetStoredStacks();
    Notification notification(_clock->GetTitle(), _clock->GetDescription());
    situationWindow->SetOutput(results);
    ReceiveAndRefineTextNotification(notification);
    situationWindow->SetComplete();
    situationToken->DisplayComplete();
    situationToken->SetCompletionCount(GetNumOutputCards());
    situationToken->DisplayStackInMiniSlot(situationWindow->GetOngoingStacks());
    StartAspectInductions(results);
    OpenMapIfThePortalCalls();
}

void SituationController::StartAspectInductions(const ElementStacks& results) {
    AspectsDictionary inducing;
    for (const auto& stack : results)
        if (stack->IsFront())
            inducing.CombineAspects(stack->GetAspects(true));
    if (const std::shared_ptr<Recipe> recipe = _clock->CurrentRecipe())
        inducing.CombineAspects(recipe->Aspects);

    IDice& dice = *services.dice;
    for (const auto& [aspectId, level] : inducing) {
        const std::shared_ptr<Element> aspect = services.compendium->GetElementById(aspectId);
        if (!aspect) {
            fw::GameLog::Log("unknown aspect [" + aspectId + ", " + std::to_string(level) + "] in output",
                             fw::MessageLevel::Info);
            continue;
        }
        for (const LinkedRecipeDetails& induction : aspect->Induces) {
            if (induction.Chance() < dice.Rolld100(nullptr))
                continue;
            std::shared_ptr<Recipe> induced;
            try {
                induced = services.compendium->GetRecipeById(induction.Id());
            } catch (const std::exception&) {
            }
            if (!induced) {
                fw::GameLog::Log("unknown recipe " + induction.Id() + " in induction for " + aspectId,
                                 fw::MessageLevel::Info);
                continue;
            }
            auto verb = std::make_shared<CreatedVerb>(induced->ActionId.value_or(""), induced->Label,
                                                      induced->Description);
            SituationCreationCommand command(verb, induced, SituationState::FreshlyStarted,
                                             situationToken.get());
            services.tabletop->BeginNewSituation(command, {});
        }
    }
}

void SituationController::OpenMapIfThePortalCalls() {
    const std::shared_ptr<Recipe> recipe = _clock->CurrentRecipe();
    if (!recipe || recipe->PortalEffect == PortalEffect::None)
        return;
    if (fw::GameObject* tokenObject = situationToken->SceneObject())
        services.tabletop->ShowVoderuMap(*this, *tokenObject, recipe->PortalEffect);
}

void SituationController::ReceiveAndRefineTextNotification(const INotification& notification) {
    AspectsDictionary aspects = GetAspectsAvailableToSituation(true);
    aspects.CombineAspects(situationWindow->GetAspectsFromOutputElements(true));
    Notification refined(notification.Title(), RefineText(notification.Description(), aspects));
    situationWindow->ReceiveTextNote(refined);
}

void SituationController::Halt() {
    _clock->Halt();
    situationWindow->SetOutput(situationWindow->GetOngoingStacks());
}

void SituationController::ResetSituation() {
    _clock->ResetIfComplete();
    if (situationToken->IsTransient()) {
        Retire();
        return;
    }
    situationWindow->SetUnstarted();
    situationToken->SetCompletionCount(-1);
}

void SituationController::Retire() {
    if (_retired)
        return;
    _retired = true;
    situationWindow->Retire();
    situationToken->Retire();
    services.situations->DeregisterSituation(this);
}

// --- Predictions and displays ---------------------------------------------

std::string SituationController::RefineText(const std::string& text,
                                            const IAspectsDictionary& aspects) const {
    return TextRefiner(aspects).RefineString(text);
}

void SituationController::ApplyPrediction(RecipePrediction prediction,
                                          const IAspectsDictionary& aspectsForText) {
    const EndingFlavour flavour = prediction.SignalEndingFlavour;
    ShowPredictionText(std::move(prediction), aspectsForText);
    currentEndingFlavourToSignal = flavour;
    PossiblySignalImpendingDoom(currentEndingFlavourToSignal);
}

void SituationController::ShowPredictionText(RecipePrediction prediction,
                                             const IAspectsDictionary& aspectsForText) {
    prediction.DescriptiveText = RefineText(prediction.DescriptiveText, aspectsForText);
    situationWindow->UpdateTextForPrediction(prediction);
}

void SituationController::UpdateSituationDisplayForPossiblePredictedRecipe() {
    RecipeConductor conductor(
        *services.compendium,
        AspectsInContextFor(situationWindow->GetAspectsFromAllSlottedAndStoredElements(true)), *services.dice,
        *services.character);
    ApplyPrediction(_clock->GetPrediction(conductor), GetAspectsAvailableToSituation(true));
}

void SituationController::PossiblySignalImpendingDoom(EndingFlavour endingFlavour) {
    if (endingFlavour != EndingFlavour::None)
        services.tabletop->SignalImpendingDoom(*situationToken);
    else
        services.tabletop->NoMoreImpendingDoom(*situationToken);
}

void SituationController::BurnImageUnderToken(const std::string& burnImage) {
    if (services.notifier)
        services.notifier->ShowImageBurn(burnImage, situationToken->AsDraggableToken(), ImageBurnSeconds,
                                         ImageBurnScale, ImageLayoutConfig::CenterOnToken);
}

void SituationController::TryOverrideVerbIcon(const IAspectsDictionary& aspects) {
    const std::optional<std::string> icon = services.compendium->GetVerbIconOverrideFromAspects(&aspects);
    if (!icon || icon->empty())
        return;
    situationToken->DisplayOverrideIcon(*icon);
    situationWindow->DisplayIcon(*icon);
}

void SituationController::OngoingSlotsOrStorageUpdated() {
    situationWindow->DisplayAspects(GetAspectsAvailableToSituation(false));
    const AspectsDictionary available = GetAspectsAvailableToSituation(true);
    RecipePrediction prediction = GetNextRecipePrediction(available);
    currentEndingFlavourToSignal = prediction.SignalEndingFlavour;
    if (!prediction.BurnImage.empty())
        BurnImageUnderToken(prediction.BurnImage);
    PossiblySignalImpendingDoom(currentEndingFlavourToSignal);
    ShowPredictionText(std::move(prediction), available);
    situationToken->DisplayStackInMiniSlot(situationWindow->GetOngoingStacks());
    TryOverrideVerbIcon(situationWindow->GetAspectsFromStoredElements(true));
}

RecipePrediction
SituationController::GetNextRecipePrediction(const IAspectsDictionary& aspectsAvailable) const {
    DefaultDice everyChanceSucceeds;
    RecipeConductor conductor(*services.compendium, AspectsInContextFor(aspectsAvailable),
                              everyChanceSucceeds, *services.character);
    return _clock->GetPrediction(conductor);
}

// --- Queries ---------------------------------------------------------------

bool SituationController::IsOngoing() const {
    return _clock->State() == SituationState::Ongoing;
}
bool SituationController::IsUnstarted() const {
    return _clock->State() == SituationState::Unstarted;
}
bool SituationController::EditorIsActive() const {
    return situationToken->EditorIsActive();
}

std::shared_ptr<SlotSpecification> SituationController::GetPrimarySlotSpecificationForVerb() const {
    return situationToken->GetPrimarySlotSpecificationForVerb();
}

std::string SituationController::GetTokenId() const {
    return situationToken->EntityId();
}

AspectsDictionary SituationController::GetAspectsAvailableToSituation(bool showElementAspects) const {
    return situationWindow->GetAspectsFromAllSlottedAndStoredElements(showElementAspects);
}

AspectsDictionary SituationController::GetAspectsInSituation() const {
    AspectsDictionary aspects = situationWindow->GetAspectsFromAllSlottedAndStoredElements(true);
    aspects.CombineAspects(situationWindow->GetAspectsFromOutputElements(true));
    return aspects;
}

int SituationController::GetNumOutputCards() const {
    return CountCards(GetOutputStacks());
}
RecipeSlots SituationController::GetOngoingSlots() const {
    return situationWindow->GetOngoingSlots();
}
ElementStacks SituationController::GetOutputStacks() const {
    return situationWindow->GetOutputStacks();
}
ElementStacks SituationController::GetStartingStacks() const {
    return situationWindow->GetStartingStacks();
}
ElementStacks SituationController::GetOngoingStacks() const {
    return situationWindow->GetOngoingStacks();
}
ElementStacks SituationController::GetStoredStacks() const {
    return situationWindow->GetStoredStacks();
}

// --- Results and storage ---------------------------------------------------

void SituationController::AddToResults(std::shared_ptr<IElementStack> stack, Context context) {
    situationWindow->GetResultsStacksManager().AcceptStack(std::move(stack), context);
    // The results' manager tells the stack catalogue, which marks the table's
    // cached aspects dirty.
    UpdateTokenResultsCountBadge();
}

void SituationController::UpdateTokenResultsCountBadge() {
    situationToken->SetCompletionCount(GetNumOutputCards());
}

void SituationController::SetOutput(const ElementStacks& stacks) {
    situationWindow->SetOutput(stacks);
}

void SituationController::DumpAllResults() {
    if (_clock->State() == SituationState::Complete)
        situationWindow->DumpAllResultingCardsToDesktop();
}

void SituationController::TryDecayContents(float interval) {
    if (_clock->State() == SituationState::Complete)
        situationWindow->TryDecayResults(interval);
}

void SituationController::StoreStacks(const ElementStacks& stacks) {
    situationWindow->StoreStacks(stacks);
    situationWindow->DisplayStoredElements();
}

void SituationController::ModifyStoredElementStack(const std::string& elementId, int quantity,
                                                   Context context) {
    situationWindow->GetStorageStacksManager().ModifyElementQuantity(elementId, quantity, Source::Existing(),
                                                                     context);
    situationWindow->DisplayStoredElements();
}

void SituationController::ReprovisionStoredElementStack(const ElementStackSpecification& specification,
                                                        std::shared_ptr<Source> source,
                                                        const std::string& locatorId) {
    std::shared_ptr<IElementStack> stack = situationWindow->ReprovisionExistingElementStackInStorage(
        specification, std::move(source), locatorId);
    situationWindow->GetStorageStacksManager().AcceptStack(std::move(stack),
                                                           Context(Context::ActionSource::Loading));
    situationWindow->DisplayStoredElements();
}

// --- Window ----------------------------------------------------------------

void SituationController::OpenWindow(TablePosition3 position) {
    IsOpen = true;
    situationToken->DisplayAsOpen();
    situationWindow->Show(position);
    services.tabletop->CloseAllSituationWindowsExcept(this, false);
}

void SituationController::CloseWindow(bool instant) {
    IsOpen = false;
    situationWindow->DumpAllStartingCardsToDesktop();
    situationWindow->Hide(instant);
    situationToken->DisplayAsClosed();
}

void SituationController::DumpAllStartingCardsToDesktop() {
    situationWindow->DumpAllStartingCardsToDesktop();
}
void SituationController::DumpAllOngoingCardsToDesktop() {
    situationWindow->DumpAllOngoingCardsToDesktop();
}
void SituationController::TryResizeWindow(int slotsCount) {
    situationWindow->SetWindowSize(slotsCount > WideWindowAboveSlots);
}
void SituationController::AddNote(const INotification& notification) {
    situationWindow->ReceiveTextNote(notification);
}
void SituationController::ShowDestinationsForStack(const IElementStack& stack, bool show) {
    situationWindow->ShowDestinationsForStack(stack, show);
}

// --- Cards dragged onto the closed token -----------------------------------

std::shared_ptr<IRecipeSlot> SituationController::PrimaryStartingSlot() const {
    const RecipeSlots slots = situationWindow->GetStartingSlots();
    return slots.empty() ? nullptr : slots.front();
}

std::shared_ptr<IRecipeSlot> SituationController::FirstOngoingSlotUnlessGreedy() const {
    const RecipeSlots slots = situationWindow->GetOngoingSlots();
    if (slots.empty())
        return nullptr;
    const auto specification = slots.front()->GoverningSlotSpecification();
    return specification && specification->Greedy ? nullptr : slots.front();
}

// The slot a card dropped on the closed token would go into, or null.
std::shared_ptr<IRecipeSlot> SituationController::SlotToPushInto(const IElementStack& stack) const {
    std::shared_ptr<IRecipeSlot> slot;
    if (_clock->State() == SituationState::Unstarted)
        slot = PrimaryStartingSlot();
    else if (_clock->State() == SituationState::Ongoing)
        slot = FirstOngoingSlotUnlessGreedy();
    if (!slot || slot->GetSlotMatchForStack(stack).MatchType != SlotMatchForAspectsType::Okay)
        return nullptr;
    return slot;
}

bool SituationController::CanAcceptStackWhenClosed(const IElementStack& stack) const {
    return SlotToPushInto(stack) != nullptr;
}

void SituationController::ShowVisualEffectIfCanTakeDroppedToken(const IElementStack& stack, bool show) {
    situationToken->SetGlowColor(TokenGlowColor::Default);
    situationToken->ShowGlow(show && CanAcceptStackWhenClosed(stack), false);
}

void SituationController::ReturnToTable(std::shared_ptr<IElementStack> stack, Context context) {
    for (IElementStacksManager* manager : services.stackManagers->GetRegisteredStackManagers())
        if (manager->Name() == ElementStacksManager::TABLETOP) {
            manager->AcceptStack(std::move(stack), context);
            return;
        }
}

// The card already in the slot goes back to the table; then the dragged card
// goes in as a player's drop would put it: one card, the rest staying where
// the stack was.
bool SituationController::PushDraggedStackIntoToken(const std::shared_ptr<IElementStack>& stack) {
    if (!stack)
        return false;
    const std::shared_ptr<IRecipeSlot> slot = SlotToPushInto(*stack);
    if (!slot)
        return false;
    const Context byPlayer(Context::ActionSource::PlayerDrag);
    if (std::shared_ptr<IElementStack> incumbent = slot->GetElementStackInSlot())
        ReturnToTable(std::move(incumbent), byPlayer);
    if (stack->Quantity() > 1)
        stack->SplitAllButNCardsToNewStack(1, byPlayer);
    slot->AcceptStack(stack, byPlayer);
    return true;
}

// --- Greedy slots, debugging -----------------------------------------------

void SituationController::NotifyGreedySlotAnim() {
    greedyAnimIsActive = true;
    services.tabletop->RequestNonSaveableState(NonSaveableType::Greedy, true);
}

void SituationController::HandleOnGreedySlotAnimDone() {
    greedyAnimIsActive = false;
    services.tabletop->RequestNonSaveableState(NonSaveableType::Greedy, false);
}

void SituationController::OverrideCurrentRecipe(const std::string& recipeId) {
    std::shared_ptr<Recipe> recipe;
    try {
        recipe = services.compendium->GetRecipeById(recipeId);
    } catch (const std::exception&) {
    }
    if (!recipe) {
        fw::GameLog::Log("Can't override with recipe id " + recipeId + " because it ain't.",
                         fw::MessageLevel::Info);
        return;
    }
    fw::GameLog::Log("Overriding with recipe id " + recipeId, fw::MessageLevel::Info);
    _clock = std::make_unique<kestal::SituationClock>(_clock->TimeRemaining(), _clock->State(), recipe, this);
    UpdateSituationDisplayForPossiblePredictedRecipe();
}

void SituationController::SetEditorActive(bool active) {
    situationToken->SetEditorActive(active);
}

// --- Saving and loading ----------------------------------------------------

std::shared_ptr<IRecipeSlot>
SituationController::GetSlotBySaveLocationInfoPath(const std::string& locationInfo,
                                                   const std::string& slotType) const {
    if (slotType == SaveConstants::SAVE_STARTINGSLOTELEMENTS)
        return situationWindow->GetStartingSlotBySaveLocationInfoPath(locationInfo);
    return situationWindow->GetOngoingSlotBySaveLocationInfoPath(locationInfo);
}

SituationSaveData SituationController::GetSaveData() const {
    SituationSaveData data;
    const TablePosition3 windowPosition = situationWindow->Position();
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_OPEN, IsOpen);
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_X, windowPosition.x);
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_Y, windowPosition.y);
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_Z, windowPosition.z);
    data.Set(SaveConstants::SAVE_VERBID, situationToken->EntityId());
    if (_clock) {
        data.Set(SaveConstants::SAVE_TITLE, situationWindow->Title());
        // A completed situation restored from a save has no recipe; the key is
        // left out rather than written as null.
        if (const std::optional<std::string> recipeId = _clock->RecipeId())
            data.Set(SaveConstants::SAVE_RECIPEID, *recipeId);
        data.Set(SaveConstants::SAVE_SITUATIONSTATE, std::string(SituationStateName(_clock->State())));
        data.Set(SaveConstants::SAVE_TIMEREMAINING, _clock->TimeRemaining());
        data.Set(SaveConstants::SAVE_COMPLETIONCOUNT, GetNumOutputCards());
    }
    const auto setStacks = [&data](const char* key, ElementStacks stacks) {
        if (!stacks.empty())
            data.Set(key, std::move(stacks));
    };
    setStacks(SaveConstants::SAVE_STARTINGSLOTELEMENTS, GetStartingStacks());
    setStacks(SaveConstants::SAVE_ONGOINGSLOTELEMENTS, GetOngoingStacks());
    setStacks(SaveConstants::SAVE_SITUATIONSTOREDELEMENTS, GetStoredStacks());
    setStacks(SaveConstants::SAVE_SITUATIONOUTPUTSTACKS, GetOutputStacks());
    if (SituationNotes notes = situationWindow->GetNotes(); !notes.empty())
        data.Set(SaveConstants::SAVE_SITUATIONNOTES, std::move(notes));
    return data;
}

} // namespace kestal
