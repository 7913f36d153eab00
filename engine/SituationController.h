#pragma once

#include "content/compendium/ICompendium.h"
#include "content/model/AspectsDictionary.h"
#include "content/model/Context.h"
#include "content/model/EndingFlavour.h"
#include "content/model/Recipe.h"
#include "engine/Character.h"
#include "engine/ElementStackSpecification.h"
#include "engine/ISituationClock.h"
#include "engine/ISituationSubscriber.h"
#include "engine/RecipePrediction.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationSaveData.h"
#include "engine/TableServices.h"
#include "seams/HeartbeatResponse.h"
#include "seams/IElementStack.h"
#include "seams/INotification.h"
#include "seams/IRecipeSlot.h"
#include "seams/ISituationAnchor.h"
#include "seams/ISituationDetails.h"
#include "seams/ITabletopManager.h"
#include "seams/Vector.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal {

class Heart;

// The rules of one situation: the live instance of a verb on the table. It owns
// the situation's clock, answers the clock's callbacks, and drives the verb
// token and the window only through their seams, so it runs the same with the
// real views and with none.
//
// Controllers are shared: the catalogue, the heart's pass and the views all
// hold them, so a controller retired in the middle of a beat stays a valid
// object until the last holder lets go; IsRetired tells the holders to leave
// it alone.
class SituationController : public ISituationSubscriber,
                            public std::enable_shared_from_this<SituationController> {
public:
    // The least time remaining, in seconds, at which a running situation still
    // asks for its empty greedy slot to be filled.
    static constexpr float HOUSEKEEPING_CYCLE_BEATS = 1.0f;

    // Everything the situation uses while it runs comes with services.
    explicit SituationController(const TableServices& services);

    // Registers the controller, binds the views and shows the command's state.
    // Without a clock a new one is restored from the command. Throws
    // std::runtime_error for a state it cannot set up.
    void Initialise(const SituationCreationCommand& command, std::shared_ptr<ISituationAnchor> token,
                    std::shared_ptr<ISituationDetails> window, Heart& heart,
                    std::unique_ptr<ISituationClock> clock = nullptr);

    // One step of the clock; reports this situation's empty greedy slot while
    // there is time enough to fill it.
    HeartbeatResponse ExecuteHeartbeat(float interval);
    // The start button: starts the first craftable recipe the starting cards allow.
    void AttemptActivateRecipe();
    // A starting slot gained or lost a card: show what would start.
    void StartingSlotsUpdated();
    void UpdateSituationDisplayForPossiblePredictedRecipe();
    void PossiblySignalImpendingDoom(EndingFlavour endingFlavour);
    void BurnImageUnderToken(const std::string& burnImage);
    void TryOverrideVerbIcon(const IAspectsDictionary& aspects);
    // Removes the views and leaves the catalogue; a second call does nothing.
    void Retire();
    bool IsRetired() const { return _retired; }

    // Clock callbacks.
    void SituationBeginning(std::shared_ptr<Recipe> withRecipe) override;
    void SituationOngoing() override;
    void SituationExecutingRecipe(const ISituationEffectCommand& command) override;
    void SituationComplete() override;
    void ResetSituation() override;
    void Halt() override;
    void ReceiveAndRefineTextNotification(const INotification& notification) override;

    // Queries.
    bool IsOngoing() const;
    bool IsUnstarted() const;
    bool EditorIsActive() const;
    EndingFlavour CurrentEndingFlavourToSignal() const { return _currentEndingFlavourToSignal; }
    void SetCurrentEndingFlavourToSignal(EndingFlavour flavour) { _currentEndingFlavourToSignal = flavour; }
    std::shared_ptr<SlotSpecification> GetPrimarySlotSpecificationForVerb() const;
    std::string GetTokenId() const;
    // A new dictionary: the slotted cards' aspects with the stored cards' combined in.
    AspectsDictionary GetAspectsAvailableToSituation(bool showElementAspects) const;
    // A new dictionary: slotted, stored and result cards (own elements included).
    AspectsDictionary GetAspectsInSituation() const;
    int GetNumOutputCards() const;
    RecipeSlots GetOngoingSlots() const;
    ElementStacks GetOutputStacks() const;
    ElementStacks GetStartingStacks() const;
    ElementStacks GetOngoingStacks() const;
    ElementStacks GetStoredStacks() const;
    const ISituationClock& SituationClock() const { return *_clock; }
    ISituationAnchor& SituationToken() const { return *_situationToken; }
    ISituationDetails& SituationWindow() const { return *_situationWindow; }

    // Results and storage.
    void AddToResults(std::shared_ptr<IElementStack> stack, Context context);
    void UpdateTokenResultsCountBadge();
    void SetOutput(const ElementStacks& stacks);
    void DumpAllResults();
    void TryDecayContents(float interval);
    void StoreStacks(const ElementStacks& stacks);
    void ModifyStoredElementStack(const std::string& elementId, int quantity, Context context);
    void ReprovisionStoredElementStack(const ElementStackSpecification& specification,
                                       std::shared_ptr<Source> source, const std::string& locatorId);

    // Window.
    void OpenWindow(TablePosition3 position = {});
    void CloseWindow(bool instant);
    void DumpAllStartingCardsToDesktop();
    void DumpAllOngoingCardsToDesktop();
    void TryResizeWindow(int slotsCount);
    void AddNote(const INotification& notification);
    void ShowDestinationsForStack(const IElementStack& stack, bool show);

    // Cards dragged onto the closed token.
    bool CanAcceptStackWhenClosed(const IElementStack& stack) const;
    void ShowVisualEffectIfCanTakeDroppedToken(const IElementStack& stack, bool show);
    bool PushDraggedStackIntoToken(const std::shared_ptr<IElementStack>& stack);

    // Ongoing slots or storage changed: refresh the prediction and the token.
    void OngoingSlotsOrStorageUpdated();
    RecipePrediction GetNextRecipePrediction(const IAspectsDictionary& aspectsAvailable) const;

    // A card started flying into one of this situation's greedy slots; the clock
    // holds at zero until it lands (up to its limit).
    void NotifyGreedySlotAnim();
    void HandleOnGreedySlotAnimDone();
    bool GreedyAnimIsActive() const { return _greedyAnimIsActive; }

    // Debugging.
    void OverrideCurrentRecipe(const std::string& recipeId);
    void SetEditorActive(bool active);

    // Saving and loading.
    std::shared_ptr<IRecipeSlot> GetSlotBySaveLocationInfoPath(const std::string& locationInfo,
                                                               const std::string& slotType) const;
    SituationSaveData GetSaveData() const;

    bool IsOpen = false;
    TablePosition3 RestoreWindowPosition;

private:
    void SetUpActive(const SituationCreationCommand& command);
    void SetUpCompleted(const SituationCreationCommand& command);
    void DisplayTimeRemaining();
    void ExpelToNewSituation(const ISituationEffectCommand& command);
    void RunRecipeEffects(const ISituationEffectCommand& command);
    void BeginEndingOnce(const Recipe& recipe);
    void StartAspectInductions(const ElementStacks& results);
    void OpenMapIfThePortalCalls();
    void ReturnToTable(std::shared_ptr<IElementStack> stack, Context context);
    std::shared_ptr<IRecipeSlot> SlotToPushInto(const IElementStack& stack) const;
    std::shared_ptr<IRecipeSlot> PrimaryStartingSlot() const;
    std::shared_ptr<IRecipeSlot> FirstOngoingSlotUnlessGreedy() const;
    AspectsInContext AspectsInContextFor(AspectsDictionary aspectsInSituation) const;
    std::string RefineText(const std::string& text, const IAspectsDictionary& aspects) const;
    // The prediction's refined text in the window, then its flavour signalled.
    void ApplyPrediction(RecipePrediction prediction, const IAspectsDictionary& aspectsForText);
    void ShowPredictionText(RecipePrediction prediction, const IAspectsDictionary& aspectsForText);

    std::shared_ptr<ISituationAnchor> _situationToken;
    std::shared_ptr<ISituationDetails> _situationWindow;
    std::unique_ptr<ISituationClock> _clock;
    TableServices _services;
    bool _greedyAnimIsActive = false;
    EndingFlavour _currentEndingFlavourToSignal = EndingFlavour::None;
    bool _retired = false;
};

} // namespace kestal
