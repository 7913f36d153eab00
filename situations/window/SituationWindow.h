#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "seams/ISituationDetails.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class Button;
class GameObject;
class Image;
class Text;
class UiRect;
} // namespace fw

class AspectsDisplay;
class CanvasGroupFader;
class Heart;
class OngoingSlotManager;
class PaginatedText;
class SituationController;
class SituationResults;
class SituationStorage;
class SituationWindowPositioner;
class StartingSlotsManager;
enum class SituationState;

// The window of one situation: the verb's art and a title, the notes pager,
// the aspects of the slotted cards, and one of three bodies at a time (the
// starting slots, the running recipe, the results). It only shows what its
// situation tells it and forwards the player's presses; every rule decision
// is the situation's.
//
// Each state offers one action: the start button while unstarted (it works
// only once a recipe would start) and, greyed with the busy label, while a
// recipe runs; the collect button, in the results body, once complete.
class SituationWindow : public fw::Component, public ISituationDetails {
public:
    static constexpr const char* TemplateName = "SituationWindow";
    static constexpr const char* ObjectPrefix = "Window_";
    // The height of the window in its narrow layout.
    static constexpr float NarrowHeight = 749.7f;

    std::string buttonDefault;
    std::string buttonBusy;
    fw::Ref<CanvasGroupFader> canvasGroupFader;
    fw::Ref<SituationWindowPositioner> positioner;
    fw::Ref<fw::Image> artwork;
    fw::Ref<fw::Text> title;
    fw::Ref<PaginatedText> PaginatedNotes;
    fw::Ref<StartingSlotsManager> startingSlots;
    fw::Ref<OngoingSlotManager> ongoing;
    fw::Ref<fw::GameObject> resultsBody;
    fw::Ref<SituationResults> results;
    fw::Ref<fw::Button> dumpResultsButton;
    fw::Ref<fw::Text> dumpResultsButtonText;
    fw::Ref<SituationStorage> storage;
    fw::Ref<AspectsDisplay> aspectsDisplay;
    fw::Ref<fw::Button> startButton;
    fw::Ref<fw::Text> startButtonText;
    fw::Ref<fw::Button> closeButton;

    // --- ISituationDetails ----------------------------------------------------
    std::string Title() const override;
    void SetTitle(std::string text) override;
    void Initialise(std::shared_ptr<IVerb> verb, SituationController& controller, Heart& heart) override;
    // Opens the window at the target (a saved place), or beside its verb
    // token when the target is the zero vector; either way inside the safe
    // area. A window shown again while it fades out does not move.
    void Show(TablePosition3 targetPosition) override;
    void Hide(bool instant) override;
    void DisplayAspects(const IAspectsDictionary& aspects) override;
    void DisplayStartingRecipeFound(const Recipe& recipe) override;
    AspectsDictionary GetAspectsFromAllSlottedElements(bool showElementAspects = true) const override;
    std::shared_ptr<IRecipeSlot>
    GetStartingSlotBySaveLocationInfoPath(const std::string& path) const override;
    void SetOutput(const ElementStacks& stacks) override;
    void SetUnstarted() override;
    // Refreshes every situation at once through the heart, so this situation
    // (and any other) may be called back from inside it.
    void SetOngoing(const Recipe& recipe) override;
    void UpdateTextForPrediction(const RecipePrediction& prediction) override;
    void DumpAllStartingCardsToDesktop() override;
    // The cards of the ongoing slots that are not greedy.
    void DumpAllOngoingCardsToDesktop() override;
    // The collect: every result to the table, then the situation resets
    // (it may already have, when its last card left the open results).
    void DumpAllResultingCardsToDesktop() override;
    ElementStacks GetStartingStacks() const override;
    ElementStacks GetOngoingStacks() const override;
    ElementStacks GetStoredStacks() const override;
    ElementStacks GetOutputStacks() const override;
    void StoreStacks(const ElementStacks& stacks) override;
    void DisplayStoredElements() override;
    IElementStacksManager& GetStorageStacksManager() override;
    IElementStacksManager& GetResultsStacksManager() override;
    std::vector<std::shared_ptr<ISituationNote>> GetNotes() const override;
    void SetSlotConsumptions() override;
    RecipeSlots GetStartingSlots() const override;
    RecipeSlots GetOngoingSlots() const override;
    std::shared_ptr<IRecipeSlot> GetUnfilledGreedySlot() const override;
    std::shared_ptr<IRecipeSlot> GetOngoingSlotBySaveLocationInfoPath(const std::string& path) const override;
    void Retire() override;
    void SetComplete() override;
    void ShowDestinationsForStack(const IElementStack& stack, bool show) override;
    void DisplayTimeRemaining(float duration, float timeRemaining,
                              EndingFlavour signalEndingFlavour) override;
    void DisplayNoRecipeFound() override;
    void ReceiveTextNote(const INotification& notification) override;
    AspectsDictionary GetAspectsFromStoredElements(bool showElementAspects = true) const override;
    AspectsDictionary GetAspectsFromOutputElements(bool showElementAspects = true) const override;
    void DisplayHintRecipeFound(const Recipe& recipe) override;
    AspectsDictionary
    GetAspectsFromAllSlottedAndStoredElements(bool showElementAspects = true) const override;
    void TryDecayResults(float interval) override;
    TablePosition3 Position() const override;
    // To x and y; the window keeps its depth.
    void SetPosition(TablePosition3 position) override;
    // Narrow sets the window's height; either re-grids the starting slots
    // when the size changes.
    void SetWindowSize(bool wide) override;
    std::shared_ptr<IElementStack>
    ReprovisionExistingElementStackInStorage(const ElementStackSpecification& specification,
                                             std::shared_ptr<Source> stackSource,
                                             const std::string& locatorId) override;
    void DisplayIcon(const std::string& icon) override;

    // --- The window's own -----------------------------------------------------
    bool IsOpen() const;
    std::shared_ptr<IRecipeSlot> GetPrimarySlot() const;
    AspectsDictionary GetAspectsFromStartingElements(bool showElementAspects) const;
    // The interface size: the strip's width and the notes' largest font.
    void ScaleWindow(float size, float fontSize);
    // The close control: the situation closes its window.
    void Close();
    void HandleStartButton();
    bool WindowIsWide() const { return _windowIsWide; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceForOpening(TablePosition3 targetPosition);
    void DisplayUnstarted();
    // The verb's title and description, with the start button off.
    void DisplayVerbTexts();
    // A recipe's title and its refined start text, as a hint or as found.
    void ShowRecipeTexts(const Recipe& recipe, bool hint);
    void ReadButtonLabels();
    // Every text again in the current culture, without a sound or a change
    // of state: the interface's words and the content's (from the
    // registered content, where it has the verb or recipe shown).
    void Relabel();
    void ClearAspects();
    void DisplayButtonState(bool interactable, const std::string& text = {});
    enum class Body { Starting, Ongoing, Results };
    // Shows one body and the action that goes with it.
    void ShowBody(Body shown);
    std::string RefinedStartText(const Recipe& recipe) const;
    void DumpToDesktop(const ElementStacks& stacks, Context context);
    std::shared_ptr<SituationController> Controller() const { return _controller.lock(); }
    // The situation's clock is in that state.
    bool ClockIs(SituationState state) const;

    std::shared_ptr<IVerb> _verb;
    // The situation may retire (a transient verb's collect) while the window
    // is still answering it.
    std::weak_ptr<SituationController> _controller;
    fw::Ref<Heart> _heart;
    bool _windowIsWide = false;
    std::vector<fw::Connection> _presses;
    fw::Connection _languageChanged;
    // What the title and notes were made from, to make them again.
    enum class ShownTexts { Verb, Found, Hint, Prediction };
    ShownTexts _shownTexts = ShownTexts::Verb;
    std::string _shownRecipeId;
};

} // namespace kestal
