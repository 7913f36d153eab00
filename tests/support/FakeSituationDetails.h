/*
 * Declares a window double whose calls either move and list cards through slots and containers,
 * record what they were told in public fields for a test to read, or do nothing because they
 * concern display. Slots and containers are handed out by pointer or reference, so a test can
 * place cards directly and the next query sees them. The dump calls each gather a list of cards
 * first and then pass it to one shared helper.
 */
#pragma once

#include "seams/ISituationDetails.h"
#include "tests/support/FakeRecipeSlot.h"
#include "tests/support/FakeTokenContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::test {

// One note the window was given.
struct FakeNote : ISituationNote {
    FakeNote(std::string title, std::string description)
        : _title(std::move(title)), _description(std::move(description)) {}
    std::string Title() const override { return _title; }
    std::string Description() const override { return _description; }
    std::string _title, _description;
};

// A situation window without a view. It has the verb's primary starting slot
// (and the child slots a card in it opens), the running recipe's ongoing
// slots, a storage and a results container, and a list of notes; its aspect
// queries build fresh dictionaries. Like the real window, SetOngoing advances
// the heart by zero (switch it off with advanceHeartOnOngoing), so a recipe
// with no warmup runs within the step that begins it. Cards dumped to the
// desktop go to the given table, if any.
class FakeSituationDetails : public ISituationDetails {
public:
    // Names the last state call: None until one arrives, then whichever of SetUnstarted,
    // SetOngoing or SetComplete came latest. Hiding or retiring the window does not change it.
    enum class Panel { None, Unstarted, Ongoing, Complete };

    // The table is borrowed, not owned, so when one is given it must outlive the window's dump
    // calls.
    FakeSituationDetails(std::shared_ptr<const ICompendium> compendium,
                         IElementStacksManager* table = nullptr);

    std::string Title() const override { return _title; }
    void SetTitle(std::string title) override { _title = std::move(title); }
    void Initialise(std::shared_ptr<IVerb> verb, SituationController& controller, Heart& heart) override;
    void Show(TablePosition3 targetPosition) override;
    // Changes the flag alone: the position, cards and panel survive, and a later Show just sets a
    // new position.
    void Hide(bool) override { isShown = false; }
    void DisplayAspects(const IAspectsDictionary&) override {}
    // Three calls share shownRecipe, and the latest wins. For a recipe id "brew", a starting match
    // leaves "brew", a hint leaves "hint:brew", and no match leaves an empty string.
    void DisplayStartingRecipeFound(const Recipe& recipe) override { shownRecipe = recipe.Id; }
    AspectsDictionary GetAspectsFromAllSlottedElements(bool showElementAspects = true) const override;
    std::shared_ptr<IRecipeSlot>
    GetStartingSlotBySaveLocationInfoPath(const std::string& path) const override;
    void SetOutput(const ElementStacks& stacks) override;
    void SetUnstarted() override;
    void SetOngoing(const Recipe& recipe) override;
    void UpdateTextForPrediction(const RecipePrediction& prediction) override;
    // The list of cards is complete before the first one moves. That matters here because taking
    // the primary's card can close the child slots, and their cards must already be in the list by
    // then.
    void DumpAllStartingCardsToDesktop() override { DumpToTable(GetStartingStacks()); }
    void DumpAllOngoingCardsToDesktop() override { DumpToTable(GetOngoingStacks()); }
    void DumpAllResultingCardsToDesktop() override { DumpToTable(GetOutputStacks()); }
    ElementStacks GetStartingStacks() const override { return StacksIn(_startingSlots); }
    ElementStacks GetOngoingStacks() const override { return StacksIn(_ongoingSlots); }
    ElementStacks GetStoredStacks() const override;
    ElementStacks GetOutputStacks() const override;
    void StoreStacks(const ElementStacks& stacks) override;
    void DisplayStoredElements() override {}
    IElementStacksManager& GetStorageStacksManager() override { return _storage.GetElementStacksManager(); }
    IElementStacksManager& GetResultsStacksManager() override { return _results.GetElementStacksManager(); }
    // Returns a copy of the list, in order of arrival, so later notes do not appear in a list
    // fetched earlier. The notes themselves are shared.
    std::vector<std::shared_ptr<ISituationNote>> GetNotes() const override { return _notes; }
    void SetSlotConsumptions() override;
    RecipeSlots GetStartingSlots() const override { return AsSlots(_startingSlots); }
    RecipeSlots GetOngoingSlots() const override { return AsSlots(_ongoingSlots); }
    std::shared_ptr<IRecipeSlot> GetUnfilledGreedySlot() const override;
    std::shared_ptr<IRecipeSlot> GetOngoingSlotBySaveLocationInfoPath(const std::string& path) const override;
    // Just counts, so slots, containers and notes stay readable after the situation has ended, and
    // a test can tell one retirement from two.
    void Retire() override { ++retireCalls; }
    // Leaves the ongoing slots and their cards in place; they go when SetUnstarted or another
    // SetOngoing clears them.
    void SetComplete() override { panel = Panel::Complete; }
    void ShowDestinationsForStack(const IElementStack&, bool) override {}
    // The first number and the ending flavour are dropped, and each call overwrites the time kept
    // from the one before.
    void DisplayTimeRemaining(float, float timeRemaining, EndingFlavour) override {
        lastTimeRemaining = timeRemaining;
    }
    void DisplayNoRecipeFound() override { shownRecipe.clear(); }
    void ReceiveTextNote(const INotification& notification) override;
    AspectsDictionary GetAspectsFromStoredElements(bool showElementAspects = true) const override;
    AspectsDictionary GetAspectsFromOutputElements(bool showElementAspects = true) const override;
    void DisplayHintRecipeFound(const Recipe& recipe) override { shownRecipe = "hint:" + recipe.Id; }
    AspectsDictionary
    GetAspectsFromAllSlottedAndStoredElements(bool showElementAspects = true) const override;
    void TryDecayResults(float interval) override;
    TablePosition3 Position() const override { return _position; }
    void SetPosition(TablePosition3 position) override { _position = position; }
    void SetWindowSize(bool) override {}
    std::shared_ptr<IElementStack>
    ReprovisionExistingElementStackInStorage(const ElementStackSpecification& specification,
                                             std::shared_ptr<Source> stackSource,
                                             const std::string& locatorId) override;
    void DisplayIcon(const std::string& iconId) override { icon = iconId; }

    // The primary starting slot (after Initialise).
    std::shared_ptr<FakeRecipeSlot> PrimarySlot() const;
    // Puts a card (split to one if needed by the caller) into a starting slot.
    void Slot(const std::shared_ptr<FakeRecipeSlot>& slot, std::shared_ptr<IElementStack> stack);
    FakeTokenContainer& Storage() { return _storage; }
    FakeTokenContainer& Results() { return _results; }

    // Read on each SetOngoing, so a test may switch it at any moment before the recipe begins.
    bool advanceHeartOnOngoing = true;
    Panel panel = Panel::None;
    bool isShown = false;
    std::string shownRecipe;
    std::string icon;
    float lastTimeRemaining = 0;
    int retireCalls = 0;

private:
    using FakeSlots = std::vector<std::shared_ptr<FakeRecipeSlot>>;
    // These helpers take their input as arguments, which lets starting and ongoing slots, and
    // stored and resulting cards, go through the same code.
    static ElementStacks StacksIn(const FakeSlots& slots);
    static RecipeSlots AsSlots(const FakeSlots& slots);
    static AspectsDictionary Total(const ElementStacks& stacks, bool showElementAspects);
    void OpenChildSlots();
    void DumpToTable(const ElementStacks& stacks);

    std::shared_ptr<const ICompendium> _compendium;
    IElementStacksManager* _table;
    std::shared_ptr<IVerb> _verb;
    // Null until Initialise and never owned; SetOngoing checks it before use.
    Heart* _heart = nullptr;
    std::string _title;
    TablePosition3 _position;
    // Empty before Initialise. After it, index 0 is always the primary slot, and any child slots
    // follow in the order the card's specifications gave them. OpenChildSlots relies on this when
    // it cuts the list to one.
    FakeSlots _startingSlots;
    // One slot for each specification of the running recipe, in the recipe's order, which also
    // decides which greedy slot is offered first.
    FakeSlots _ongoingSlots;
    FakeTokenContainer _storage;
    FakeTokenContainer _results;
    std::vector<std::shared_ptr<ISituationNote>> _notes;
};

} // namespace kestal::test
