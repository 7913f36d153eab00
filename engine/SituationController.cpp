/*
 * Joins one situation's clock to its token, its window and the shared game services.
 * ExecuteHeartbeat and AttemptActivateRecipe push the clock on, and the clock calls back here, as
 * its subscriber, to move cards, run effects and update what is shown. Cards go from the starting
 * slots into storage when a recipe begins, from the ongoing slots into storage when it executes,
 * and from storage to the output when the situation completes. Recipe choices and predictions go
 * through a RecipeConductor built anew from the aspects present at that moment. Initialise must
 * run first, as it supplies the token, window and clock that the other methods use.
 */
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
// Exactly three slots still pass false to SetWindowSize; the fourth makes it true.
constexpr int WideWindowAboveSlots = 3;

// Counts cards, not stacks: live stacks of 3 and 2 beside a defunct one of 4 give 5. The
// saturating sum stops at a limit instead of overflowing.
int CountCards(const ElementStacks& stacks) {
    int total = 0;
    for (const auto& stack : stacks)
        if (!stack->Defunct())
            total = AspectsDictionary::SaturatingAdd(total, stack->Quantity());
    return total;
}

} // namespace

SituationController::SituationController(const TableServices& tableServices) : _services(tableServices) {}

void SituationController::Initialise(const SituationCreationCommand& command,
                                     std::shared_ptr<ISituationAnchor> token,
                                     std::shared_ptr<ISituationDetails> window, Heart& heart,
                                     std::unique_ptr<ISituationClock> clock) {
    _situationToken = std::move(token);
    _situationWindow = std::move(window);
    // shared_from_this needs a shared_ptr that already owns this controller, so registration
    // cannot move into the constructor. The token and window are stored first, so the catalogue
    // receives a controller that has both.
    _services.situations->RegisterSituation(shared_from_this());

    const std::shared_ptr<IVerb> verb = command.GetBasicOrCreatedVerb();
    _situationToken->Initialise(verb, *this, heart);
    if (command.SourceToken)
        SoundEffects::Play("SituationTokenCreate");
    _situationWindow->Initialise(verb, *this, heart);

    // A clock passed in is used as it is. One built here takes over the command's values without
    // any callback, so the switch below has to bring the token and window into the same state
    // itself.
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
        _situationWindow->SetUnstarted();
        break;
    default:
        throw std::runtime_error("Tried to create situation for " + verb->Id() + " with unknown state");
    }
}

// Needs a command with a recipe, which is dereferenced for each of the three active states.
void SituationController::SetUpActive(const SituationCreationCommand& command) {
    // Start sets the time to the recipe's full warmup, whatever time the command carries. The
    // other two states keep the time the clock was built with, so a restored countdown goes on
    // where it stopped.
    if (command.State == SituationState::FreshlyStarted)
        _clock->Start(command.Recipe);
    _situationWindow->SetOngoing(*command.Recipe);
    _situationToken->DisplayMiniSlot(command.Recipe->SlotSpecifications);
    DisplayTimeRemaining();
    if (command.OverrideTitle)
        _situationWindow->SetTitle(*command.OverrideTitle);
    UpdateSituationDisplayForPossiblePredictedRecipe();
    if (command.Recipe->BurnImage)
        BurnImageUnderToken(*command.Recipe->BurnImage);
}

void SituationController::SetUpCompleted(const SituationCreationCommand& command) {
    // Replaces the clock that Initialise has just set, even one passed in. The new one has no
    // recipe and no time left, so its title and description are the clock's no-recipe text.
    _clock = std::make_unique<kestal::SituationClock>(std::nullopt, SituationState::Complete, nullptr, this);
    _situationWindow->SetComplete();
    if (command.OverrideTitle)
        _situationWindow->SetTitle(*command.OverrideTitle);
    // A negative count means that none was given and leaves the token alone; 0 is passed on.
    if (command.CompletionCount >= 0)
        _situationToken->SetCompletionCount(command.CompletionCount);
}

// The dictionary is moved into a shared constant object that the context can hold on to, so
// callers may pass a temporary.
AspectsInContext SituationController::AspectsInContextFor(AspectsDictionary aspectsInSituation) const {
    return _services.tabletop->GetAspectsInContext(
        std::make_shared<const AspectsDictionary>(std::move(aspectsInSituation)));
}

HeartbeatResponse SituationController::ExecuteHeartbeat(float interval) {
    // The aspects are gathered before the clock moves. As execution and linking fall in different
    // beats, the linked recipe is chosen in the later one, from aspects that already include what
    // the executed effects changed.
    RecipeConductor conductor(*_services.compendium,
                              AspectsInContextFor(GetAspectsAvailableToSituation(true)), *_services.dice,
                              *_services.character);
    _clock->Continue(conductor, interval, _greedyAnimIsActive);

    HeartbeatResponse response;
    // Looked at after Continue, so the state and time are those this beat has produced. A greedy
    // slot is offered for filling while more than the housekeeping time is left; at exactly that
    // time or below, the response stays empty.
    if (_clock->State() == SituationState::Ongoing && _clock->TimeRemaining() > HOUSEKEEPING_CYCLE_BEATS) {
        std::shared_ptr<IRecipeSlot> greedySlot = _situationWindow->GetUnfilledGreedySlot();
        if (greedySlot && !greedySlot->Defunct() && !_retired)
            response.SlotsToFill.push_back(TokenAndSlot{_situationToken, std::move(greedySlot)});
    }
    return response;
}

// Acts on an unstarted situation whose starting slots match a recipe. Without a match it returns
// before anything has changed, so the cards stay in their slots.
void SituationController::AttemptActivateRecipe() {
    if (_clock->State() != SituationState::Unstarted)
        return;
    const AspectsInContext aspectsInContext =
        AspectsInContextFor(_situationWindow->GetAspectsFromAllSlottedElements(true));
    const std::shared_ptr<Recipe> recipe = _services.compendium->GetFirstRecipeForAspectsWithVerb(
        aspectsInContext, _situationToken->EntityId(), *_services.character, false);
    if (!recipe)
        return;

    // This leaves the clock FreshlyStarted with the full warmup; the Continue further down turns
    // that into Ongoing.
    _clock->Start(recipe);
    SoundEffects::Play("SituationBegin");
    // Slot consumption is settled while the cards are still in the starting slots, so it has to
    // come before they are stored.
    _situationWindow->SetSlotConsumptions();
    StoreStacks(_situationWindow->GetStartingStacks());

    // Reuses the aspects that the recipe was matched on, taken before the cards moved to storage.
    RecipeConductor conductor(*_services.compendium, aspectsInContext, *_services.dice, *_services.character);
    // Makes the clock call SituationBeginning at once instead of on the next heartbeat. The
    // interval of 0 costs nothing, because a FreshlyStarted clock does not count down.
    _clock->Continue(conductor, 0, false);
    if (recipe->BurnImage)
        BurnImageUnderToken(*recipe->BurnImage);
}

// Tells the player what the cards now in the starting slots would do, without starting it. It uses
// the same match as AttemptActivateRecipe, so a recipe shown as found is one that a start with the
// same cards and table would look up.
void SituationController::StartingSlotsUpdated() {
    if (_clock->State() != SituationState::Unstarted)
        return;
    const AspectsInContext aspectsInContext =
        AspectsInContextFor(_situationWindow->GetAspectsFromAllSlottedElements(true));
    // Asked for separately because the flag differs: recipes are matched on the set fetched with
    // true, while this one, fetched with false, is just for show.
    const AspectsDictionary shownAspects = _situationWindow->GetAspectsFromAllSlottedElements(false);
    _situationWindow->DisplayAspects(shownAspects);

    const std::string verbId = _situationToken->EntityId();
    // The first case that holds wins: a recipe that can start, then a hint, then the unstarted
    // look for a situation with no aspects, and last the message that nothing fits. The hint
    // lookup differs from the first one in its final argument alone.
    if (auto recipe = _services.compendium->GetFirstRecipeForAspectsWithVerb(aspectsInContext, verbId,
                                                                             *_services.character, false))
        _situationWindow->DisplayStartingRecipeFound(*recipe);
    else if (auto hint = _services.compendium->GetFirstRecipeForAspectsWithVerb(aspectsInContext, verbId,
                                                                                *_services.character, true))
        _situationWindow->DisplayHintRecipeFound(*hint);
    else if (aspectsInContext.AspectsInSituation()->empty())
        _situationWindow->SetUnstarted();
    else
        _situationWindow->DisplayNoRecipeFound();
}

// The ending flavour is the one left by the latest prediction, so a new prediction changes what
// the next call shows here.
void SituationController::DisplayTimeRemaining() {
    _situationToken->DisplayTimeRemaining(_clock->Warmup(), _clock->TimeRemaining(),
                                          _currentEndingFlavourToSignal);
    _situationWindow->DisplayTimeRemaining(_clock->Warmup(), _clock->TimeRemaining(),
                                           _currentEndingFlavourToSignal);
}

// --- Clock callbacks -------------------------------------------------------

void SituationController::SituationBeginning(std::shared_ptr<Recipe> withRecipe) {
    // This runs for the first recipe and again for each linked one, so the mini slot is cleared of
    // the previous recipe's card before it takes on the new recipe's slots.
    _situationToken->DisplayStackInMiniSlot({});
    _situationToken->DisplayMiniSlot(withRecipe->SlotSpecifications);
    _situationWindow->SetOngoing(*withRecipe);
    StoreStacks(_situationWindow->GetStartingStacks());
    // Comes after storing, so the prediction is made from the cards as the recipe will hold them.
    UpdateSituationDisplayForPossiblePredictedRecipe();
    _situationWindow->DisplayAspects(GetAspectsAvailableToSituation(false));
    if (withRecipe->BurnImage)
        BurnImageUnderToken(*withRecipe->BurnImage);
}

void SituationController::SituationOngoing() {
    DisplayTimeRemaining();
}

void SituationController::SituationExecutingRecipe(const ISituationEffectCommand& command) {
    // The clock calls this once for each recipe it executes. Consumption is settled and the
    // ongoing slots are emptied into storage before the branch, because both the expulsion filter
    // and the recipe effects work on stored cards.
    _situationWindow->SetSlotConsumptions();
    StoreStacks(_situationWindow->GetOngoingStacks());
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
    // With no expulsion, or a limit of 0 or less, the new situation still begins but receives no
    // cards. The positive limit also makes the casts to size_t below sound.
    if (expulsion && expulsion->Limit > 0) {
        expelled = AspectMatchFilter(expulsion->Filter).FilterElementStacks(GetStoredStacks());
        // The limit counts stacks, not cards: if five stacks match and the limit is 2, the first
        // two go along whole, whatever their quantities.
        if (expelled.size() > static_cast<std::size_t>(expulsion->Limit))
            expelled.resize(static_cast<std::size_t>(expulsion->Limit));
    }
    SituationCreationCommand newSituation(_services.compendium->GetOrCreateVerbForCommand(command),
                                          command.GetRecipe(), SituationState::FreshlyStarted,
                                          _situationToken.get());
    _services.tabletop->BeginNewSituation(newSituation, expelled);
    // The expelled cards came from storage, so its display is drawn again once they have been
    // handed over.
    _situationWindow->DisplayStoredElements();
}

void SituationController::RunRecipeEffects(const ISituationEffectCommand& command) {
    const Recipe& recipe = *command.GetRecipe();
    // Counted before the effects run, so whatever reads the character's history during them finds
    // this execution included.
    _services.character->AddExecutionsToHistory(recipe.Id, 1);
    SituationEffectExecutor(*_services.tabletop, *_services.compendium)
        .RunEffects(command, _situationWindow->GetStorageStacksManager(), *_services.character,
                    *_services.dice);
    // The ending comes after the effects, so the run closes with their results already applied to
    // the cards and the character.
    if (recipe.EndingFlag)
        BeginEndingOnce(recipe);
    _situationWindow->DisplayStoredElements();
    TryOverrideVerbIcon(_situationWindow->GetAspectsFromStoredElements(true));
}

// A run ends once. A second ending recipe (another situation's, or one linked
// from the first) would record the run again, choose legacies again and write
// the between-runs save over the first ending's, so it is logged and ignored.
// The run's character is marked extinct by the first ending; that is the
// record of "this run has ended" that every situation of the run shares.
void SituationController::BeginEndingOnce(const Recipe& recipe) {
    if (_services.character->State == CharacterState::Extinct) {
        fw::GameLog::Log("Ignoring ending " + *recipe.EndingFlag + " of recipe " + recipe.Id +
                             ": this run has already ended",
                         fw::MessageLevel::Warning);
        return;
    }
    // Set before EndGame is called, so another ending recipe that executes while the first ending
    // is still playing out meets the check above.
    _services.character->State = CharacterState::Extinct;
    std::shared_ptr<Ending> ending = _services.compendium->GetEndingById(*recipe.EndingFlag);
    CoroutinesManager::StartPersistentTask(_services.tabletop->EndGame(std::move(ending), *this));
}

void SituationController::SituationComplete() {
    // Taken before SetOutput moves the cards, because storage is where they are found now. The
    // list is used again further down for the inductions.
    const ElementStacks results = GetStoredStacks();
    Notification notification(_clock->GetTitle(), _clock->GetDescription());
    _situationWindow->SetOutput(results);
    // Sent after SetOutput; the text is refined with the output's aspects as well as those of
    // slots and storage, so cards that have just moved still count.
    ReceiveAndRefineTextNotification(notification);
    _situationWindow->SetComplete();
    _situationToken->DisplayComplete();
    // The count is read from the output, so it has to follow SetOutput as well.
    _situationToken->SetCompletionCount(GetNumOutputCards());
    _situationToken->DisplayStackInMiniSlot(_situationWindow->GetOngoingStacks());
    StartAspectInductions(results);
    OpenMapIfThePortalCalls();
}

// Lets the aspects of the finished cards and of the recipe start further situations. The aspects
// are first summed into a local dictionary, so situations begun inside the loop do not disturb
// what is being iterated.
void SituationController::StartAspectInductions(const ElementStacks& results) {
    AspectsDictionary inducing;
    // Stacks that are not front side up add nothing, so their aspects cannot induce a recipe.
    for (const auto& stack : results)
        if (stack->IsFront())
            inducing.CombineAspects(stack->GetAspects(true));
    if (const std::shared_ptr<Recipe> recipe = _clock->CurrentRecipe())
        inducing.CombineAspects(recipe->Aspects);

    IDice& dice = *_services.dice;
    // The level matters just for the log text. An aspect at level 5 gets one roll for each of its
    // inductions, the same as at level 1.
    for (const auto& [aspectId, level] : inducing) {
        const std::shared_ptr<Element> aspect = _services.compendium->GetElementById(aspectId);
        if (!aspect) {
            fw::GameLog::Log("unknown aspect [" + aspectId + ", " + std::to_string(level) + "] in output",
                             fw::MessageLevel::Info);
            continue;
        }
        for (const LinkedRecipeDetails& induction : aspect->Induces) {
            // A roll equal to the chance succeeds: with a chance of 30, a roll of 30 induces the
            // recipe and 31 does not.
            if (induction.Chance() < dice.Rolld100(nullptr))
                continue;
            std::shared_ptr<Recipe> induced;
            // An exception and a null result are treated alike: the id is logged and the loop
            // moves on, so one unknown recipe does not hold up the other inductions.
            try {
                induced = _services.compendium->GetRecipeById(induction.Id());
            } catch (const std::exception&) {
            }
            if (!induced) {
                fw::GameLog::Log("unknown recipe " + induction.Id() + " in induction for " + aspectId,
                                 fw::MessageLevel::Info);
                continue;
            }
            // The verb is made from the recipe's own label and description; a recipe without an
            // ActionId gives it an empty id.
            auto verb = std::make_shared<CreatedVerb>(induced->ActionId.value_or(""), induced->Label,
                                                      induced->Description);
            SituationCreationCommand command(verb, induced, SituationState::FreshlyStarted,
                                             _situationToken.get());
            // No cards go along; the results stay in this situation's output.
            _services.tabletop->BeginNewSituation(command, {});
        }
    }
}

void SituationController::OpenMapIfThePortalCalls() {
    const std::shared_ptr<Recipe> recipe = _clock->CurrentRecipe();
    if (!recipe || recipe->PortalEffect == PortalEffect::None)
        return;
    // The map needs the token's scene object, so a token without one opens nothing.
    if (fw::GameObject* tokenObject = _situationToken->SceneObject())
        _services.tabletop->ShowVoderuMap(*this, *tokenObject, recipe->PortalEffect);
}

// Used for the text between linked recipes and for the final one. Only the description is refined;
// the title passes through unchanged.
void SituationController::ReceiveAndRefineTextNotification(const INotification& notification) {
    AspectsDictionary aspects = GetAspectsAvailableToSituation(true);
    aspects.CombineAspects(_situationWindow->GetAspectsFromOutputElements(true));
    Notification refined(notification.Title(), RefineText(notification.Description(), aspects));
    _situationWindow->ReceiveTextNote(refined);
}

void SituationController::Halt() {
    // For an active situation this calls back into SituationComplete, which sends the stored cards
    // to the output. Cards still in the ongoing slots are not among those, so the next line passes
    // them on separately.
    _clock->Halt();
    _situationWindow->SetOutput(_situationWindow->GetOngoingStacks());
}

void SituationController::ResetSituation() {
    // On a complete clock this comes back into ResetSituation through the callback. The clock is
    // Unstarted by then, so the inner call goes on to the steps below and the outer one repeats
    // them afterwards. Those steps must therefore stand being run twice, as Retire does through
    // its flag.
    _clock->ResetIfComplete();
    if (_situationToken->IsTransient()) {
        Retire();
        return;
    }
    _situationWindow->SetUnstarted();
    // A count of -1 stands for no count, as opposed to 0 for an empty output.
    _situationToken->SetCompletionCount(-1);
}

void SituationController::Retire() {
    if (_retired)
        return;
    // Set before the window and token are retired, so a call that comes back here meanwhile
    // returns at once and deregistration happens a single time.
    _retired = true;
    _situationWindow->Retire();
    _situationToken->Retire();
    _services.situations->DeregisterSituation(this);
}

// --- Predictions and displays ---------------------------------------------

std::string SituationController::RefineText(const std::string& text,
                                            const IAspectsDictionary& aspects) const {
    return TextRefiner(aspects).RefineString(text);
}

void SituationController::ApplyPrediction(RecipePrediction prediction,
                                          const IAspectsDictionary& aspectsForText) {
    // Copied out first, because the prediction is moved away on the next line.
    const EndingFlavour flavour = prediction.SignalEndingFlavour;
    ShowPredictionText(std::move(prediction), aspectsForText);
    _currentEndingFlavourToSignal = flavour;
    PossiblySignalImpendingDoom(_currentEndingFlavourToSignal);
}

void SituationController::ShowPredictionText(RecipePrediction prediction,
                                             const IAspectsDictionary& aspectsForText) {
    prediction.DescriptiveText = RefineText(prediction.DescriptiveText, aspectsForText);
    _situationWindow->UpdateTextForPrediction(prediction);
}

void SituationController::UpdateSituationDisplayForPossiblePredictedRecipe() {
    // Uses the shared dice, unlike GetNextRecipePrediction, and looks at slots and storage but not
    // at the output.
    RecipeConductor conductor(
        *_services.compendium,
        AspectsInContextFor(_situationWindow->GetAspectsFromAllSlottedAndStoredElements(true)),
        *_services.dice, *_services.character);
    ApplyPrediction(_clock->GetPrediction(conductor), GetAspectsAvailableToSituation(true));
}

// Has to be told about None too: that is what takes back a warning given for an earlier
// prediction.
void SituationController::PossiblySignalImpendingDoom(EndingFlavour endingFlavour) {
    if (endingFlavour != EndingFlavour::None)
        _services.tabletop->SignalImpendingDoom(*_situationToken);
    else
        _services.tabletop->NoMoreImpendingDoom(*_situationToken);
}

void SituationController::BurnImageUnderToken(const std::string& burnImage) {
    // The notifier is optional; without one the image is skipped.
    if (_services.notifier)
        _services.notifier->ShowImageBurn(burnImage, _situationToken->AsDraggableToken(), ImageBurnSeconds,
                                          ImageBurnScale, ImageLayoutConfig::CenterOnToken);
}

void SituationController::TryOverrideVerbIcon(const IAspectsDictionary& aspects) {
    const std::optional<std::string> icon = _services.compendium->GetVerbIconOverrideFromAspects(&aspects);
    // With no override found, the icon now shown is left as it is rather than put back to the
    // verb's own.
    if (!icon || icon->empty())
        return;
    _situationToken->DisplayOverrideIcon(*icon);
    _situationWindow->DisplayIcon(*icon);
}

// Refreshes everything that depends on the cards in a running situation. Unlike ApplyPrediction it
// also burns the image that the predicted recipe names.
void SituationController::OngoingSlotsOrStorageUpdated() {
    _situationWindow->DisplayAspects(GetAspectsAvailableToSituation(false));
    const AspectsDictionary available = GetAspectsAvailableToSituation(true);
    RecipePrediction prediction = GetNextRecipePrediction(available);
    _currentEndingFlavourToSignal = prediction.SignalEndingFlavour;
    if (!prediction.BurnImage.empty())
        BurnImageUnderToken(prediction.BurnImage);
    PossiblySignalImpendingDoom(_currentEndingFlavourToSignal);
    // The prediction is moved away here, so its flavour and burn image have to be read above.
    ShowPredictionText(std::move(prediction), available);
    _situationToken->DisplayStackInMiniSlot(_situationWindow->GetOngoingStacks());
    TryOverrideVerbIcon(_situationWindow->GetAspectsFromStoredElements(true));
}

RecipePrediction
SituationController::GetNextRecipePrediction(const IAspectsDictionary& aspectsAvailable) const {
    // Predicting with separate dice takes no rolls from the shared ones that decide what really
    // happens.
    DefaultDice everyChanceSucceeds;
    RecipeConductor conductor(*_services.compendium, AspectsInContextFor(aspectsAvailable),
                              everyChanceSucceeds, *_services.character);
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
    return _situationToken->EditorIsActive();
}

std::shared_ptr<SlotSpecification> SituationController::GetPrimarySlotSpecificationForVerb() const {
    return _situationToken->GetPrimarySlotSpecificationForVerb();
}

std::string SituationController::GetTokenId() const {
    return _situationToken->EntityId();
}

// Covers slots and storage; GetAspectsInSituation adds the output on top.
AspectsDictionary SituationController::GetAspectsAvailableToSituation(bool showElementAspects) const {
    return _situationWindow->GetAspectsFromAllSlottedAndStoredElements(showElementAspects);
}

AspectsDictionary SituationController::GetAspectsInSituation() const {
    AspectsDictionary aspects = _situationWindow->GetAspectsFromAllSlottedAndStoredElements(true);
    aspects.CombineAspects(_situationWindow->GetAspectsFromOutputElements(true));
    return aspects;
}

// Gives the number of cards, so one output stack of 3 shows as 3 on the token and in the save.
int SituationController::GetNumOutputCards() const {
    return CountCards(GetOutputStacks());
}
RecipeSlots SituationController::GetOngoingSlots() const {
    return _situationWindow->GetOngoingSlots();
}
ElementStacks SituationController::GetOutputStacks() const {
    return _situationWindow->GetOutputStacks();
}
ElementStacks SituationController::GetStartingStacks() const {
    return _situationWindow->GetStartingStacks();
}
ElementStacks SituationController::GetOngoingStacks() const {
    return _situationWindow->GetOngoingStacks();
}
ElementStacks SituationController::GetStoredStacks() const {
    return _situationWindow->GetStoredStacks();
}

// --- Results and storage ---------------------------------------------------

void SituationController::AddToResults(std::shared_ptr<IElementStack> stack, Context context) {
    _situationWindow->GetResultsStacksManager().AcceptStack(std::move(stack), context);
    // The results' manager tells the stack catalogue, which marks the table's
    // cached aspects dirty.
    UpdateTokenResultsCountBadge();
}

void SituationController::UpdateTokenResultsCountBadge() {
    // Recounted from the output instead of added to, so the number stays right when stacks merge
    // or leave.
    _situationToken->SetCompletionCount(GetNumOutputCards());
}

void SituationController::SetOutput(const ElementStacks& stacks) {
    _situationWindow->SetOutput(stacks);
}

void SituationController::DumpAllResults() {
    if (_clock->State() == SituationState::Complete)
        _situationWindow->DumpAllResultingCardsToDesktop();
}

void SituationController::TryDecayContents(float interval) {
    // Decay through this method reaches the results of a completed situation; cards held by one
    // still running are left alone.
    if (_clock->State() == SituationState::Complete)
        _situationWindow->TryDecayResults(interval);
}

void SituationController::StoreStacks(const ElementStacks& stacks) {
    _situationWindow->StoreStacks(stacks);
    _situationWindow->DisplayStoredElements();
}

void SituationController::ModifyStoredElementStack(const std::string& elementId, int quantity,
                                                   Context context) {
    // The change goes through the storage manager by element id, so the caller needs no particular
    // stack. The display does not follow by itself and is drawn again below.
    _situationWindow->GetStorageStacksManager().ModifyElementQuantity(elementId, quantity, Source::Existing(),
                                                                      context);
    _situationWindow->DisplayStoredElements();
}

void SituationController::ReprovisionStoredElementStack(const ElementStackSpecification& specification,
                                                        std::shared_ptr<Source> source,
                                                        const std::string& locatorId) {
    std::shared_ptr<IElementStack> stack = _situationWindow->ReprovisionExistingElementStackInStorage(
        specification, std::move(source), locatorId);
    // The Loading context lets those who react to the move tell a restored card from one the
    // player has put there.
    _situationWindow->GetStorageStacksManager().AcceptStack(std::move(stack),
                                                            Context(Context::ActionSource::Loading));
    _situationWindow->DisplayStoredElements();
}

// --- Window ----------------------------------------------------------------

void SituationController::OpenWindow(TablePosition3 position) {
    IsOpen = true;
    _situationToken->DisplayAsOpen();
    _situationWindow->Show(position);
    // Passes this controller as the exception, so the window just shown stays open while the
    // others close.
    _services.tabletop->CloseAllSituationWindowsExcept(this, false);
}

void SituationController::CloseWindow(bool instant) {
    IsOpen = false;
    // Cards in the starting slots have not been committed to a recipe, so they go back to the
    // table before the window is hidden.
    _situationWindow->DumpAllStartingCardsToDesktop();
    _situationWindow->Hide(instant);
    _situationToken->DisplayAsClosed();
}

void SituationController::DumpAllStartingCardsToDesktop() {
    _situationWindow->DumpAllStartingCardsToDesktop();
}
void SituationController::DumpAllOngoingCardsToDesktop() {
    _situationWindow->DumpAllOngoingCardsToDesktop();
}
void SituationController::TryResizeWindow(int slotsCount) {
    _situationWindow->SetWindowSize(slotsCount > WideWindowAboveSlots);
}
void SituationController::AddNote(const INotification& notification) {
    _situationWindow->ReceiveTextNote(notification);
}
void SituationController::ShowDestinationsForStack(const IElementStack& stack, bool show) {
    _situationWindow->ShowDestinationsForStack(stack, show);
}

// --- Cards dragged onto the closed token -----------------------------------

std::shared_ptr<IRecipeSlot> SituationController::PrimaryStartingSlot() const {
    const RecipeSlots slots = _situationWindow->GetStartingSlots();
    return slots.empty() ? nullptr : slots.front();
}

// Looks at the first slot alone: if that one is greedy the answer is null, even when a later slot
// would take the card. A slot without a specification counts as not greedy.
std::shared_ptr<IRecipeSlot> SituationController::FirstOngoingSlotUnlessGreedy() const {
    const RecipeSlots slots = _situationWindow->GetOngoingSlots();
    if (slots.empty())
        return nullptr;
    const auto specification = slots.front()->GoverningSlotSpecification();
    return specification && specification->Greedy ? nullptr : slots.front();
}

// The slot a card dropped on the closed token would go into, or null.
std::shared_ptr<IRecipeSlot> SituationController::SlotToPushInto(const IElementStack& stack) const {
    std::shared_ptr<IRecipeSlot> slot;
    // FreshlyStarted, RequiringExecution and Complete leave the slot null, so a closed token takes
    // no card in those states. A slot that is already occupied still qualifies, since
    // PushDraggedStackIntoToken clears it first.
    if (_clock->State() == SituationState::Unstarted)
        slot = PrimaryStartingSlot();
    else if (_clock->State() == SituationState::Ongoing)
        slot = FirstOngoingSlotUnlessGreedy();
    if (!slot || slot->GetSlotMatchForStack(stack).MatchType != SlotMatchForAspectsType::Okay)
        return nullptr;
    return slot;
}

// Shares its test with the drop itself, so the glow shown while dragging and the result of
// dropping agree.
bool SituationController::CanAcceptStackWhenClosed(const IElementStack& stack) const {
    return SlotToPushInto(stack) != nullptr;
}

void SituationController::ShowVisualEffectIfCanTakeDroppedToken(const IElementStack& stack, bool show) {
    _situationToken->SetGlowColor(TokenGlowColor::Default);
    _situationToken->ShowGlow(show && CanAcceptStackWhenClosed(stack), false);
}

void SituationController::ReturnToTable(std::shared_ptr<IElementStack> stack, Context context) {
    for (IElementStacksManager* manager : _services.stackManagers->GetRegisteredStackManagers())
        if (manager->Name() == ElementStacksManager::TABLETOP) {
            manager->AcceptStack(std::move(stack), context);
            // The stack has been moved away by now, so the loop must not go on to another manager.
            return;
        }
}

// The card already in the slot goes back to the table; then the dragged card
// goes in as a player's drop would put it: one card, the rest staying where
// the stack was.
bool SituationController::PushDraggedStackIntoToken(const std::shared_ptr<IElementStack>& stack) {
    if (!stack)
        return false;
    // The slot is matched before any card moves, so a refused drop changes nothing on the table or
    // in the situation.
    const std::shared_ptr<IRecipeSlot> slot = SlotToPushInto(*stack);
    if (!slot)
        return false;
    const Context byPlayer(Context::ActionSource::PlayerDrag);
    // The slot is emptied before the new card arrives, so it does not have to hold two stacks.
    if (std::shared_ptr<IElementStack> incumbent = slot->GetElementStackInSlot())
        ReturnToTable(std::move(incumbent), byPlayer);
    // From a stack of 5, the dragged stack keeps 1 card and the other 4 go to a new stack. A
    // single card needs no split.
    if (stack->Quantity() > 1)
        stack->SplitAllButNCardsToNewStack(1, byPlayer);
    slot->AcceptStack(stack, byPlayer);
    return true;
}

// --- Greedy slots, debugging -----------------------------------------------

void SituationController::NotifyGreedySlotAnim() {
    // Passed to the clock on each heartbeat, where it holds back execution until the time falls
    // below the greedy limit. HandleOnGreedySlotAnimDone must follow to clear it and to withdraw
    // the non-saveable request.
    _greedyAnimIsActive = true;
    _services.tabletop->RequestNonSaveableState(NonSaveableType::Greedy, true);
}

void SituationController::HandleOnGreedySlotAnimDone() {
    _greedyAnimIsActive = false;
    _services.tabletop->RequestNonSaveableState(NonSaveableType::Greedy, false);
}

void SituationController::OverrideCurrentRecipe(const std::string& recipeId) {
    std::shared_ptr<Recipe> recipe;
    try {
        recipe = _services.compendium->GetRecipeById(recipeId);
    } catch (const std::exception&) {
    }
    if (!recipe) {
        fw::GameLog::Log("Can't override with recipe id " + recipeId + " because it ain't.",
                         fw::MessageLevel::Info);
        return;
    }
    fw::GameLog::Log("Overriding with recipe id " + recipeId, fw::MessageLevel::Info);
    // The clock has no way to change just its recipe, so a new one takes over the old time and
    // state: with 12 seconds left, a recipe with a warmup of 60 also has 12 to go. No callback
    // follows from this, hence the display update below.
    _clock = std::make_unique<kestal::SituationClock>(_clock->TimeRemaining(), _clock->State(), recipe, this);
    UpdateSituationDisplayForPossiblePredictedRecipe();
}

void SituationController::SetEditorActive(bool active) {
    _situationToken->SetEditorActive(active);
}

// --- Saving and loading ----------------------------------------------------

std::shared_ptr<IRecipeSlot>
SituationController::GetSlotBySaveLocationInfoPath(const std::string& locationInfo,
                                                   const std::string& slotType) const {
    // Any slot type other than the starting one is looked up among the ongoing slots.
    if (slotType == SaveConstants::SAVE_STARTINGSLOTELEMENTS)
        return _situationWindow->GetStartingSlotBySaveLocationInfoPath(locationInfo);
    return _situationWindow->GetOngoingSlotBySaveLocationInfoPath(locationInfo);
}

SituationSaveData SituationController::GetSaveData() const {
    SituationSaveData data;
    const TablePosition3 windowPosition = _situationWindow->Position();
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_OPEN, IsOpen);
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_X, windowPosition.x);
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_Y, windowPosition.y);
    data.Set(SaveConstants::SAVE_SITUATION_WINDOW_Z, windowPosition.z);
    data.Set(SaveConstants::SAVE_VERBID, _situationToken->EntityId());
    if (_clock) {
        data.Set(SaveConstants::SAVE_TITLE, _situationWindow->Title());
        // A completed situation restored from a save has no recipe; the key is
        // left out rather than written as null.
        if (const std::optional<std::string> recipeId = _clock->RecipeId())
            data.Set(SaveConstants::SAVE_RECIPEID, *recipeId);
        data.Set(SaveConstants::SAVE_SITUATIONSTATE, std::string(SituationStateName(_clock->State())));
        data.Set(SaveConstants::SAVE_TIMEREMAINING, _clock->TimeRemaining());
        // Counted from the output in whatever state the situation is, so the saved value is 0
        // rather than -1 when there are no results.
        data.Set(SaveConstants::SAVE_COMPLETIONCOUNT, GetNumOutputCards());
    }
    // An empty list leaves its key out of the save, so a reader has to take a missing key as no
    // cards.
    const auto setStacks = [&data](const char* key, ElementStacks stacks) {
        if (!stacks.empty())
            data.Set(key, std::move(stacks));
    };
    setStacks(SaveConstants::SAVE_STARTINGSLOTELEMENTS, GetStartingStacks());
    setStacks(SaveConstants::SAVE_ONGOINGSLOTELEMENTS, GetOngoingStacks());
    setStacks(SaveConstants::SAVE_SITUATIONSTOREDELEMENTS, GetStoredStacks());
    setStacks(SaveConstants::SAVE_SITUATIONOUTPUTSTACKS, GetOutputStacks());
    if (SituationNotes notes = _situationWindow->GetNotes(); !notes.empty())
        data.Set(SaveConstants::SAVE_SITUATIONNOTES, std::move(notes));
    return data;
}

} // namespace kestal
