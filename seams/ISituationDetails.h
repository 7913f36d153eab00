/*
 * Lets the rules drive a situation's window and read back the cards it holds. Cards are reached by
 * where they lie: starting slots, ongoing slots, storage or output, with separate calls to list
 * them and to total their aspects. SetUnstarted, SetOngoing and SetComplete tell the window which
 * stage to show, and SetOngoing also needs the recipe. Lists of cards and slots hold shared
 * pointers, so they refer to the window's own objects.
 */
#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/EndingFlavour.h"
#include "content/model/IVerb.h"
#include "content/model/Recipe.h"
#include "content/model/Source.h"
#include "seams/IElementStack.h"
#include "seams/INotification.h"
#include "seams/IRecipeSlot.h"
#include "seams/ISituationNote.h"
#include "seams/Vector.h"
#include "seams/ViewTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

using ElementStacks = std::vector<std::shared_ptr<IElementStack>>;
using RecipeSlots = std::vector<std::shared_ptr<IRecipeSlot>>;

// The situation window, as its rules drive it.
class ISituationDetails {
public:
    virtual ~ISituationDetails() = default;

    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    // Called once, before SetUnstarted.
    virtual void Initialise(std::shared_ptr<IVerb> verb, SituationController& controller, Heart& heart) = 0;
    virtual void Show(TablePosition3 targetPosition) = 0;
    virtual void Hide(bool instant) = 0;
    virtual void DisplayAspects(const IAspectsDictionary& aspects) = 0;
    virtual void DisplayStartingRecipeFound(const Recipe& recipe) = 0;
    // A new dictionary of the starting and ongoing slots' cards.
    virtual AspectsDictionary GetAspectsFromAllSlottedElements(bool showElementAspects = true) const = 0;
    // Starting and ongoing slots are looked up by separate methods, so the caller must know which
    // set a saved path belongs to.
    virtual std::shared_ptr<IRecipeSlot>
    GetStartingSlotBySaveLocationInfoPath(const std::string& path) const = 0;
    virtual void SetOutput(const ElementStacks& stacks) = 0;
    virtual void SetUnstarted() = 0;
    virtual void SetOngoing(const Recipe& recipe) = 0;
    virtual void UpdateTextForPrediction(const RecipePrediction& prediction) = 0;
    virtual void DumpAllStartingCardsToDesktop() = 0;
    virtual void DumpAllOngoingCardsToDesktop() = 0;
    virtual void DumpAllResultingCardsToDesktop() = 0;
    // The vector is the caller's own but the cards in it are shared: removing an entry moves no
    // card, while changing a card changes the one in the window.
    virtual ElementStacks GetStartingStacks() const = 0;
    virtual ElementStacks GetOngoingStacks() const = 0;
    virtual ElementStacks GetStoredStacks() const = 0;
    virtual ElementStacks GetOutputStacks() const = 0;
    virtual void StoreStacks(const ElementStacks& stacks) = 0;
    virtual void DisplayStoredElements() = 0;
    // A reference has no null case, so an implementation must have this manager ready whenever it
    // can be called.
    virtual IElementStacksManager& GetStorageStacksManager() = 0;
    virtual IElementStacksManager& GetResultsStacksManager() = 0;
    virtual std::vector<std::shared_ptr<ISituationNote>> GetNotes() const = 0;
    virtual void SetSlotConsumptions() = 0;
    virtual RecipeSlots GetStartingSlots() const = 0;
    virtual RecipeSlots GetOngoingSlots() const = 0;
    // An empty greedy ongoing slot, or null.
    virtual std::shared_ptr<IRecipeSlot> GetUnfilledGreedySlot() const = 0;
    virtual std::shared_ptr<IRecipeSlot>
    GetOngoingSlotBySaveLocationInfoPath(const std::string& path) const = 0;
    virtual void Retire() = 0;
    virtual void SetComplete() = 0;
    virtual void ShowDestinationsForStack(const IElementStack& stack, bool show) = 0;
    // Takes the same arguments as the token's method of this name, so one set of values can serve
    // both.
    virtual void DisplayTimeRemaining(float duration, float timeRemaining,
                                      EndingFlavour signalEndingFlavour) = 0;
    virtual void DisplayNoRecipeFound() = 0;
    // The note is only lent for the call; a window that needs its text later must copy it.
    virtual void ReceiveTextNote(const INotification& notification) = 0;
    // The default argument comes from the type the call is made through, so an override should
    // repeat the same default.
    virtual AspectsDictionary GetAspectsFromStoredElements(bool showElementAspects = true) const = 0;
    virtual AspectsDictionary GetAspectsFromOutputElements(bool showElementAspects = true) const = 0;
    virtual void DisplayHintRecipeFound(const Recipe& recipe) = 0;
    virtual AspectsDictionary
    GetAspectsFromAllSlottedAndStoredElements(bool showElementAspects = true) const = 0;
    virtual void TryDecayResults(float interval) = 0;
    virtual TablePosition3 Position() const = 0;
    virtual void SetPosition(TablePosition3 position) = 0;
    virtual void SetWindowSize(bool wide) = 0;
    // The source comes before the locator id here, the reverse of RestoreExistingStack, and it has
    // no default.
    virtual std::shared_ptr<IElementStack>
    ReprovisionExistingElementStackInStorage(const ElementStackSpecification& specification,
                                             std::shared_ptr<Source> stackSource,
                                             const std::string& locatorId) = 0;
    virtual void DisplayIcon(const std::string& icon) = 0;
};

} // namespace kestal
