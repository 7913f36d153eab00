/*
 * Shows one situation's state through its widgets and card holders, and passes button presses on
 * to the situation's controller. Initialise comes before other use, since it stores the verb, the
 * controller and the heart and sets up the slot bodies, results and storage. SetUnstarted,
 * SetOngoing and SetComplete then switch between the three bodies as the situation moves on. The
 * methods that write the verb's or a recipe's texts also record in _shownTexts which they wrote,
 * and Relabel reads that record to write them again after a language change. Cards stay with the
 * slot managers, the storage and the results; the window gathers lists of them, hands them over or
 * sends them to the table.
 */
#include "situations/window/SituationWindow.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "engine/Heart.h"
#include "engine/RecipePrediction.h"
#include "engine/SituationController.h"
#include "engine/SituationState.h"
#include "engine/SoundEffects.h"
#include "engine/TextRefiner.h"
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/aspects/AspectsDisplay.h"
#include "situations/notes/PaginatedText.h"
#include "situations/results/SituationResults.h"
#include "situations/results/SituationStorage.h"
#include "situations/slots/OngoingSlotManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/StartingSlotsManager.h"
#include "situations/window/SituationWindowPositioner.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/ResourcesManager.h"

namespace kestal {

namespace {

// This and the next two are keys into the language table, not words to show. ReadButtonLabels
// looks up the first two and ShowRecipeTexts the third.
constexpr const char* StartLabel = "VERB_START_MOBILE";
constexpr const char* BusyLabel = "VERB_RUNNING";
constexpr const char* HintLabel = "UI_HINT";
constexpr const char* ShowSound = "SituationWindowShow";
constexpr const char* HideSound = "SituationWindowHide";
constexpr const char* AvailableSound = "SituationAvailable";
// This sound and the two below it are the alternatives for one press of the collect button.
constexpr const char* CollectSound = "SituationCollectAll";
constexpr const char* RetireSound = "SituationTokenRetire";
constexpr const char* ClickSound = "UIButtonClick";

// A missing manager gives an empty list, so callers can loop over the result without a check of
// their own. SlotsOf and AspectsOf follow the same rule.
ElementStacks StacksOf(const AbstractSlotsManager* slots) {
    return slots ? slots->GetStacksInSlots() : ElementStacks{};
}

RecipeSlots SlotsOf(const AbstractSlotsManager* slots) {
    return slots ? slots->GetAllSlots() : RecipeSlots{};
}

AspectsDictionary AspectsOf(const AbstractSlotsManager* slots, bool showElementAspects) {
    return slots ? slots->GetAspectsFromSlottedCards(showElementAspects) : AspectsDictionary{};
}

// Switches the whole object the component sits on, not just the component. A null body is skipped.
void SetActive(fw::Component* body, bool active) {
    if (body != nullptr) {
        body->Owner().SetActive(active);
    }
}

} // namespace

// --- Lifecycle ----------------------------------------------------------------

void SituationWindow::Initialise(std::shared_ptr<IVerb> verb, SituationController& controller, Heart& heart) {
    // The verb must not be null, as its id is read just below. The parameter is empty after the
    // move, so everything from here on reads _verb.
    _verb = std::move(verb);
    // The controller must already be held by a shared pointer. Otherwise this weak pointer is
    // empty, Controller() returns null and the window's presses reach nobody.
    _controller = controller.weak_from_this();
    _heart = &heart;
    Owner().SetName(ObjectPrefix + _verb->Id());
    DisplayIcon(_verb->Id());
    if (StartingSlotsManager* slots = startingSlots.Get()) {
        slots->Initialise(controller);
    }
    if (OngoingSlotManager* slots = ongoing.Get()) {
        slots->Initialise(controller);
    }
    if (SituationResults* output = results.Get()) {
        output->Initialise(controller);
    }
    if (SituationStorage* held = storage.Get()) {
        held->Initialise();
    }
    // Closed windows follow too, so a window opens in the culture of the
    // moment.
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { Relabel(); });
}

// Copies the two start button labels out of the language table. The copies go stale when the
// culture changes, so Relabel calls this before it uses them.
void SituationWindow::ReadButtonLabels() {
    buttonDefault = LanguageTable::GetOrEmpty(StartLabel);
    buttonBusy = LanguageTable::GetOrEmpty(BusyLabel);
}

// Works in order: button words and fonts, then the parts that relabel themselves, then the verb's
// or recipe's texts as _shownTexts says. A prediction leaves no id to look up, so its title and
// notes stay as they are.
void SituationWindow::Relabel() {
    ReadButtonLabels();
    using Style = LanguageManager::eFontStyle;
    // A window without a pager puts null in the last pair, and the null check in the loop then
    // covers it like a missing text.
    for (const auto& [text, style] :
         {std::pair{title.Get(), Style::Heading}, std::pair{startButtonText.Get(), Style::Button},
          std::pair{dumpResultsButtonText.Get(), Style::Button},
          std::pair{PaginatedNotes ? PaginatedNotes->Text() : nullptr, Style::BodyText}}) {
        if (text != nullptr) {
            text->SetFont(CultureFont(style));
        }
    }
    if (fw::Text* label = startButtonText.Get()) {
        // The busy label belongs to a running recipe; any other state, or a situation that is
        // gone, takes the default one.
        label->SetText(ClockIs(SituationState::Ongoing) ? buttonBusy : buttonDefault);
    }
    if (SituationResults* output = results.Get()) {
        output->UpdateDumpButtonText();
    }
    if (OngoingSlotManager* running = ongoing.Get()) {
        running->Relabel();
    }
    for (const std::shared_ptr<IRecipeSlot>& slot : GetStartingSlots()) {
        // The list holds slots by their interface, and Relabel is called on the concrete
        // RecipeSlot, so a slot of another kind is passed over.
        if (auto* shown = dynamic_cast<RecipeSlot*>(slot.get())) {
            shown->Relabel();
        }
    }
    // The content's words in the culture now registered, where it has them.
    const std::shared_ptr<ICompendium> compendium = Registry().TryRetrieve<ICompendium>();
    // The verb is fetched again by its id, because the object held still carries the earlier
    // words. If the lookup finds nothing, the held verb is kept and shown.
    if (_shownTexts == ShownTexts::Verb) {
        if (std::shared_ptr<IVerb> verb =
                compendium && _verb ? compendium->GetVerbById(_verb->Id()) : nullptr) {
            _verb = std::move(verb);
        }
        DisplayVerbTexts();
    } else if (_shownTexts == ShownTexts::Found || _shownTexts == ShownTexts::Hint) {
        // Only the recipe's id was kept, so its texts come from the registered content. When it
        // isn't found there, the title and notes keep their present words. ShowRecipeTexts is
        // called directly because the Display methods would also play the sound.
        if (const std::shared_ptr<Recipe> recipe =
                compendium ? compendium->GetRecipeById(_shownRecipeId) : nullptr) {
            ShowRecipeTexts(*recipe, _shownTexts == ShownTexts::Hint);
        }
    }
}

void SituationWindow::OnEnable() {
    ReadButtonLabels();
    // Old connections go before new ones are made, so _presses holds a single set however often
    // the window is enabled, and one press is not handled twice. The language connection is kept
    // apart from this list and outlasts a disable.
    _presses.clear();
    if (fw::Button* start = startButton.Get()) {
        _presses.push_back(start->onClick.Connect([this] { HandleStartButton(); }));
    }
    if (fw::Button* collect = dumpResultsButton.Get()) {
        _presses.push_back(collect->onClick.Connect([this] { DumpAllResultingCardsToDesktop(); }));
    }
    if (fw::Button* close = closeButton.Get()) {
        _presses.push_back(close->onClick.Connect([this] { Close(); }));
    }
}

void SituationWindow::OnDisable() {
    _presses.clear();
}

// Ends the window along with its cards: slotted ones are retired one by one without a visual
// effect, stored and resulting ones are removed through their managers. Destroying the owner comes
// last because the steps before it still need the window's parts.
void SituationWindow::Retire() {
    // Both lists are gathered before the first card is retired, so a card leaving its slot cannot
    // change what the loops walk over.
    for (const ElementStacks& stacks : {GetStartingStacks(), GetOngoingStacks()}) {
        for (const std::shared_ptr<IElementStack>& stack : stacks) {
            stack->Retire(CardVFX::None);
        }
    }
    GetStorageStacksManager().RemoveAllStacks();
    GetResultsStacksManager().RemoveAllStacks();
    Owner().Destroy();
}

// --- Opening and closing --------------------------------------------------------

bool SituationWindow::IsOpen() const {
    return Owner().IsActiveInHierarchy();
}

void SituationWindow::Show(TablePosition3 targetPosition) {
    // Read before the fader or SetActive runs, since afterwards the window would count as open and
    // would be neither placed nor given its sound. Showing an open window again still refreshes
    // the collect button, the slots and the notes.
    const bool opening = !IsOpen();
    if (opening) {
        SoundEffects::Play(ShowSound);
    }
    if (CanvasGroupFader* fader = canvasGroupFader.Get()) {
        fader->Show();
    } else {
        Owner().SetActive(true);
    }
    // A window still fading out stays where the player sees it.
    if (opening) {
        PlaceForOpening(targetPosition);
    }
    if (SituationResults* output = results.Get()) {
        output->UpdateDumpButtonText();
    }
    if (StartingSlotsManager* slots = startingSlots.Get()) {
        slots->ArrangeSlots();
    }
    if (PaginatedText* notes = PaginatedNotes.Get()) {
        notes->Reset();
    }
}

void SituationWindow::PlaceForOpening(TablePosition3 targetPosition) {
    SituationWindowPositioner* place = positioner.Get();
    if (place == nullptr) {
        return;
    }
    // The zero vector stands for no target, so a saved place of exactly (0, 0, 0) is treated as
    // none. A target of (10, 0, 0) differs in one coordinate and is used as it is.
    if (targetPosition != TablePosition3{}) {
        place->PlaceAt({targetPosition.x, targetPosition.y, targetPosition.z});
        return;
    }
    const std::shared_ptr<SituationController> controller = Controller();
    // Each step may come up empty: the situation may be gone, its token may have no scene object,
    // or that object no rectangle. Any of these leaves no anchor, and the window is then only kept
    // inside the safe area.
    const fw::GameObject* token = controller ? controller->SituationToken().SceneObject() : nullptr;
    if (const fw::UiRect* anchor = token ? token->Get<fw::UiRect>() : nullptr) {
        place->PlaceBeside(*anchor);
    } else {
        place->KeepInsideSafeArea();
    }
}

void SituationWindow::Hide(bool instant) {
    // Asked before the window goes, so hiding one that is already closed makes no sound. Without a
    // fader the window goes at once, whatever instant says.
    if (IsOpen()) {
        SoundEffects::Play(HideSound);
    }
    if (CanvasGroupFader* fader = canvasGroupFader.Get()) {
        fader->Hide(instant);
    } else {
        Owner().SetActive(false);
    }
}

void SituationWindow::Close() {
    // The press goes to the situation instead of straight to Hide, so the situation takes part in
    // the closing. Once the situation is gone the press does nothing, and the start button behaves
    // the same way.
    if (const std::shared_ptr<SituationController> controller = Controller()) {
        controller->CloseWindow(false);
    }
}

void SituationWindow::HandleStartButton() {
    if (const std::shared_ptr<SituationController> controller = Controller()) {
        controller->AttemptActivateRecipe();
    }
}

// --- Panels ---------------------------------------------------------------------

void SituationWindow::ShowBody(Body shown) {
    // These switches do more than hide a body: ShowDestinationsForStack reads them to decide which
    // slots may glow.
    SetActive(startingSlots.Get(), shown == Body::Starting);
    SetActive(ongoing.Get(), shown == Body::Ongoing);
    if (fw::GameObject* output = resultsBody.Get()) {
        output->SetActive(shown == Body::Results);
    }
    // The start button belongs to the starting and running states; the
    // collect button, in the results body, to the complete one.
    if (fw::Button* start = startButton.Get()) {
        start->Owner().SetActive(shown != Body::Results);
    }
}

// All three bodies are reset before the starting one is shown. The texts and the size come last,
// so the slots are laid out after their reset.
void SituationWindow::SetUnstarted() {
    if (StartingSlotsManager* slots = startingSlots.Get()) {
        slots->DoReset();
    }
    if (OngoingSlotManager* slots = ongoing.Get()) {
        slots->DoReset();
    }
    if (SituationResults* output = results.Get()) {
        output->DoReset();
    }
    ShowBody(Body::Starting);
    ClearAspects();
    DisplayUnstarted();
}

void SituationWindow::SetOngoing(const Recipe& recipe) {
    if (OngoingSlotManager* slots = ongoing.Get()) {
        slots->SetupSlot(recipe);
        slots->ShowDeckEffects(recipe.DeckEffects);
    }
    ShowBody(Body::Ongoing);
    // An empty busy label would fall back to the default one in DisplayButtonState.
    DisplayButtonState(false, buttonBusy);
    SetWindowSize(false);
    if (Heart* heart = _heart.Get()) {
        // An interval of zero asks for a refresh with no time passing. It comes last so that a
        // call back into this window finds the body, the button and the size already set.
        heart->AdvanceTime(0);
    }
}

// Leaves the title and notes alone, so the last texts shown stay up beside the results. The slots
// are not reset here; that waits for SetUnstarted.
void SituationWindow::SetComplete() {
    ShowBody(Body::Results);
    ClearAspects();
    if (SituationResults* output = results.Get()) {
        output->UpdateDumpButtonText();
    }
}

// --- Texts and the start button ---------------------------------------------------

std::string SituationWindow::Title() const {
    // Reads back what is on display, so a hint's title comes with its hint word. Without a title
    // text the answer is an empty string.
    return title ? title->GetText() : std::string();
}

void SituationWindow::SetTitle(std::string text) {
    if (fw::Text* shown = title.Get()) {
        shown->SetText(std::move(text));
    }
}

// Callers that give no text get the default label, which is how the busy label is replaced after a
// run.
void SituationWindow::DisplayButtonState(bool interactable, const std::string& text) {
    if (fw::Button* start = startButton.Get()) {
        start->SetInteractable(interactable);
    }
    if (fw::Text* label = startButtonText.Get()) {
        label->SetText(text.empty() ? buttonDefault : text);
    }
}

// The recipe id from an earlier text may remain, but Relabel ignores it while _shownTexts is Verb.
void SituationWindow::DisplayVerbTexts() {
    _shownTexts = ShownTexts::Verb;
    SetTitle(_verb ? _verb->Label() : std::string());
    if (PaginatedText* notes = PaginatedNotes.Get(); notes && _verb) {
        notes->SetText(_verb->Description());
    }
    DisplayButtonState(false);
}

void SituationWindow::DisplayUnstarted() {
    DisplayVerbTexts();
    SetWindowSize(false);
}

// Unlike DisplayUnstarted this leaves the window's size and the slot layout alone, as only the
// cards' match has changed.
void SituationWindow::DisplayNoRecipeFound() {
    DisplayVerbTexts();
}

// The text depends on the cards in the starting and ongoing slots at the moment of the call, so
// one recipe can read differently with other cards. Cards already moved to storage do not count.
std::string SituationWindow::RefinedStartText(const Recipe& recipe) const {
    const AspectsDictionary aspects = GetAspectsFromAllSlottedElements(true);
    return TextRefiner(aspects).RefineString(recipe.StartDescription);
}

// With a hint word of "Hint" and a label of "Dream", a hint shows the title "Hint Dream" and its
// notes in italics, while a found recipe shows "Dream" and plain notes. The kind and the id are
// recorded so that Relabel can repeat the call.
void SituationWindow::ShowRecipeTexts(const Recipe& recipe, bool hint) {
    _shownTexts = hint ? ShownTexts::Hint : ShownTexts::Found;
    _shownRecipeId = recipe.Id;
    SetTitle(hint ? LanguageTable::GetOrEmpty(HintLabel) + " " + recipe.Label : recipe.Label);
    if (PaginatedText* notes = PaginatedNotes.Get()) {
        notes->SetText(hint ? "<i>" + RefinedStartText(recipe) + "</i>" : RefinedStartText(recipe));
    }
}

void SituationWindow::DisplayStartingRecipeFound(const Recipe& recipe) {
    ShowRecipeTexts(recipe, false);
    const auto warmup = static_cast<float>(recipe.Warmup);
    // Nothing has run yet, so the time remaining equals the duration: a warmup of 60 is given as
    // 60 out of 60. It goes to the ongoing body, whether or not that body is shown.
    DisplayTimeRemaining(warmup, warmup, recipe.SignalEndingFlavour);
    // The one call that makes the start button pressable. The other texts that set the button, the
    // hint among them, turn it off.
    DisplayButtonState(true);
    SoundEffects::Play(AvailableSound);
}

void SituationWindow::DisplayHintRecipeFound(const Recipe& recipe) {
    ShowRecipeTexts(recipe, true);
    DisplayButtonState(false);
    SoundEffects::Play(AvailableSound);
}

// The title is replaced but the text is added to the notes, so what was written before is kept.
// The start button is not touched.
void SituationWindow::UpdateTextForPrediction(const RecipePrediction& prediction) {
    _shownTexts = ShownTexts::Prediction;
    SetTitle(prediction.Title);
    if (PaginatedText* notes = PaginatedNotes.Get()) {
        notes->AddText(prediction.DescriptiveText);
    }
}

void SituationWindow::ReceiveTextNote(const INotification& notification) {
    if (PaginatedText* notes = PaginatedNotes.Get()) {
        notes->AddText(notification.Description());
    }
}

std::vector<std::shared_ptr<ISituationNote>> SituationWindow::GetNotes() const {
    return PaginatedNotes ? PaginatedNotes->GetCurrentTexts()
                          : std::vector<std::shared_ptr<ISituationNote>>{};
}

// No frames, and no pages left to turn to.
void SituationWindow::ClearAspects() {
    if (AspectsDisplay* strip = aspectsDisplay.Get()) {
        strip->DisplayAspects(nullptr);
    }
}

void SituationWindow::DisplayAspects(const IAspectsDictionary& aspects) {
    if (AspectsDisplay* strip = aspectsDisplay.Get()) {
        strip->DisplayAspects(&aspects);
    }
}

void SituationWindow::DisplayTimeRemaining(float duration, float timeRemaining,
                                           EndingFlavour signalEndingFlavour) {
    if (OngoingSlotManager* slots = ongoing.Get()) {
        slots->UpdateTime(duration, timeRemaining, signalEndingFlavour);
    }
}

void SituationWindow::DisplayIcon(const std::string& icon) {
    if (fw::Image* art = artwork.Get()) {
        art->SetSprite(ResourcesManager::GetSpriteForVerbLarge(icon));
    }
}

// --- Dumps ------------------------------------------------------------------------

bool SituationWindow::ClockIs(SituationState state) const {
    // A situation that is gone or retired is in no state, so the answer is false whichever state
    // is asked for. The retirement check comes before the clock is read.
    const std::shared_ptr<SituationController> controller = Controller();
    return controller && !controller->IsRetired() && controller->SituationClock().State() == state;
}

// Sends each card to the table under the given context. Callers pass a list of their own, so cards
// leaving their slots or the results do not disturb the loop.
void SituationWindow::DumpToDesktop(const ElementStacks& stacks, Context context) {
    for (const std::shared_ptr<IElementStack>& stack : stacks) {
        // Only a card that is also a draggable token can return to the table; others stay where
        // they are.
        auto* token = dynamic_cast<DraggableToken*>(stack.get());
        if (token == nullptr) {
            continue;
        }
        // Out of the player's hand first, or the drag would end on a card
        // that has already gone.
        if (DraggableToken::itemBeingDragged == token) {
            DraggableToken::CancelDrag();
        }
        token->ReturnToTabletop(context);
    }
}

void SituationWindow::DumpAllStartingCardsToDesktop() {
    // Starting cards can be taken back only before the recipe starts. In any other state the call
    // does nothing.
    if (ClockIs(SituationState::Unstarted)) {
        DumpToDesktop(GetStartingStacks(), Context(Context::ActionSource::PlayerDumpAll));
    }
}

void SituationWindow::DumpAllOngoingCardsToDesktop() {
    if (!ClockIs(SituationState::Ongoing)) {
        return;
    }
    // The cards are gathered first and moved afterwards, so the slots are not changed while they
    // are being walked.
    ElementStacks loose;
    for (const std::shared_ptr<IRecipeSlot>& slot : GetOngoingSlots()) {
        const std::shared_ptr<SlotSpecification> specification = slot->GoverningSlotSpecification();
        // A greedy slot keeps its card. With one greedy and one ordinary slot, both filled, only
        // the ordinary slot's card goes back. A slot without a specification counts as ordinary,
        // and an empty slot adds nothing.
        if (specification && specification->Greedy) {
            continue;
        }
        if (std::shared_ptr<IElementStack> stack = slot->GetElementStackInSlot()) {
            loose.push_back(std::move(stack));
        }
    }
    DumpToDesktop(loose, Context(Context::ActionSource::PlayerDumpAll));
}

void SituationWindow::DumpAllResultingCardsToDesktop() {
    // A transient verb's window is destroyed by the reset; what it still
    // needs after is taken first.
    const std::shared_ptr<SituationController> controller = Controller();
    const bool transient = _verb && _verb->Transient();
    const ElementStacks collected = GetOutputStacks();
    DumpToDesktop(collected, Context(Context::ActionSource::PlayerDumpAll));
    // Sending out the last card may already have retired the situation, so this is asked again
    // after the dump. The shared pointer taken above keeps the controller alive until the method
    // ends.
    if (controller && !controller->IsRetired()) {
        controller->ResetSituation();
    }
    // Uses locals and constants only, as the window may be gone by now. Three cards give the
    // collect sound even for a transient verb; no cards give the retire sound for a transient verb
    // and a plain click for another.
    SoundEffects::Play(!collected.empty() ? CollectSound : transient ? RetireSound : ClickSound);
}

// --- Slots and stacks ----------------------------------------------------------------

AspectsDictionary SituationWindow::GetAspectsFromStartingElements(bool showElementAspects) const {
    return AspectsOf(startingSlots.Get(), showElementAspects);
}

// Counts the starting and the ongoing slots together, whichever body is shown. The dictionaries
// are returned by value, so combining them here leaves the slots' own cards unaffected.
AspectsDictionary SituationWindow::GetAspectsFromAllSlottedElements(bool showElementAspects) const {
    AspectsDictionary aspects = GetAspectsFromStartingElements(showElementAspects);
    aspects.CombineAspects(AspectsOf(ongoing.Get(), showElementAspects));
    return aspects;
}

AspectsDictionary SituationWindow::GetAspectsFromStoredElements(bool showElementAspects) const {
    return storage ? storage->GetElementStacksManager().GetTotalAspects(showElementAspects)
                   : AspectsDictionary{};
}

AspectsDictionary SituationWindow::GetAspectsFromOutputElements(bool showElementAspects) const {
    return results ? results->GetElementStacksManager().GetTotalAspects(showElementAspects)
                   : AspectsDictionary{};
}

// Adds the stored cards to the slotted ones. Results are left out and have their own getter.
AspectsDictionary SituationWindow::GetAspectsFromAllSlottedAndStoredElements(bool showElementAspects) const {
    AspectsDictionary aspects = GetAspectsFromAllSlottedElements(showElementAspects);
    aspects.CombineAspects(GetAspectsFromStoredElements(showElementAspects));
    return aspects;
}

std::shared_ptr<IRecipeSlot>
SituationWindow::GetStartingSlotBySaveLocationInfoPath(const std::string& path) const {
    return startingSlots ? startingSlots->GetSlotBySaveLocationInfoPath(path) : nullptr;
}

std::shared_ptr<IRecipeSlot>
SituationWindow::GetOngoingSlotBySaveLocationInfoPath(const std::string& path) const {
    return ongoing ? ongoing->GetSlotBySaveLocationInfoPath(path) : nullptr;
}

// Relies on the slots coming in the order they were made, which puts the primary slot ahead of the
// child slots its card opens. With no slots the answer is null.
std::shared_ptr<IRecipeSlot> SituationWindow::GetPrimarySlot() const {
    const RecipeSlots slots = GetStartingSlots();
    return slots.empty() ? nullptr : slots.front();
}

RecipeSlots SituationWindow::GetStartingSlots() const {
    return SlotsOf(startingSlots.Get());
}

RecipeSlots SituationWindow::GetOngoingSlots() const {
    return SlotsOf(ongoing.Get());
}

std::shared_ptr<IRecipeSlot> SituationWindow::GetUnfilledGreedySlot() const {
    return ongoing ? ongoing->GetUnfilledGreedySlot() : nullptr;
}

ElementStacks SituationWindow::GetStartingStacks() const {
    return StacksOf(startingSlots.Get());
}

ElementStacks SituationWindow::GetOngoingStacks() const {
    return StacksOf(ongoing.Get());
}

ElementStacks SituationWindow::GetStoredStacks() const {
    return storage ? storage->GetElementStacksManager().GetStacks() : ElementStacks{};
}

ElementStacks SituationWindow::GetOutputStacks() const {
    return results ? results->GetOutputStacks() : ElementStacks{};
}

void SituationWindow::SetOutput(const ElementStacks& stacks) {
    if (SituationResults* output = results.Get()) {
        output->SetOutput(stacks);
    }
}

void SituationWindow::StoreStacks(const ElementStacks& stacks) {
    // Storage is initialised here as well as in the window's own Initialise, so its Initialise has
    // to bear being called repeatedly.
    if (SituationStorage* held = storage.Get())
        held->Initialise();
    const Context storing(Context::ActionSource::SituationStoreStacks);
    // The cards must move before the child slots are cleared, because that step looks for parent
    // slots that have lost their card. In the other order the parents would still be full and
    // their children would stay.
    GetStorageStacksManager().AcceptStacks(stacks, storing);
    if (StartingSlotsManager* slots = startingSlots.Get()) {
        slots->RemoveAnyChildSlotsWithEmptyParent(storing);
    }
}

// Takes the stored cards as they are now, so it has to be called again after StoreStacks for the
// frames to follow.
void SituationWindow::DisplayStoredElements() {
    if (OngoingSlotManager* slots = ongoing.Get()) {
        slots->ShowStoredAspects(GetStoredStacks());
    }
}

// Returns a reference and so has no way to answer none: the window must have its storage. The
// results manager below has the same condition, while the getters that return lists accept a
// missing part.
IElementStacksManager& SituationWindow::GetStorageStacksManager() {
    return storage->GetElementStacksManager();
}

IElementStacksManager& SituationWindow::GetResultsStacksManager() {
    return results->GetElementStacksManager();
}

std::shared_ptr<IElementStack>
SituationWindow::ReprovisionExistingElementStackInStorage(const ElementStackSpecification& specification,
                                                          std::shared_ptr<Source> stackSource,
                                                          const std::string& locatorId) {
    return storage->ReprovisionExistingElementStack(specification, std::move(stackSource), locatorId);
}

void SituationWindow::SetSlotConsumptions() {
    if (StartingSlotsManager* slots = startingSlots.Get()) {
        slots->SetSlotConsumptions();
    }
    if (OngoingSlotManager* slots = ongoing.Get()) {
        slots->SetSlotConsumptions();
    }
}

void SituationWindow::ShowDestinationsForStack(const IElementStack& stack, bool show) {
    // The two managers are different classes, and the casts give the list one element type.
    for (AbstractSlotsManager* slots : {static_cast<AbstractSlotsManager*>(startingSlots.Get()),
                                        static_cast<AbstractSlotsManager*>(ongoing.Get())}) {
        // Only the body that ShowBody has switched on takes part, so a hidden body's slots do not
        // respond to a dragged card.
        if (slots != nullptr && slots->Owner().IsActiveSelf()) {
            slots->ShowDestinationsForStack(&stack, show);
        }
    }
}

void SituationWindow::TryDecayResults(float interval) {
    // The loop walks a list of its own, so a card that decays away does not upset it. Only results
    // decay here, not slotted or stored cards.
    for (const std::shared_ptr<IElementStack>& stack : GetOutputStacks()) {
        stack->Decay(interval);
    }
}

// --- Place and size ------------------------------------------------------------------

TablePosition3 SituationWindow::Position() const {
    const fw::Vec3 world = Owner().Get<fw::UiRect>()->WorldPosition();
    return {world.x, world.y, world.z};
}

void SituationWindow::SetPosition(TablePosition3 position) {
    fw::UiRect& rect = *Owner().Get<fw::UiRect>();
    // With the window at depth 5, a position of (1, 2, 9) puts it at (1, 2, 5).
    rect.SetWorldPosition({position.x, position.y, rect.WorldPosition().z});
}

void SituationWindow::SetWindowSize(bool wide) {
    if (!wide) {
        fw::UiRect& rect = *Owner().Get<fw::UiRect>();
        rect.SetSizeWithCurrentAnchors(fw::UiRect::Axis::Vertical, NarrowHeight);
    }
    StartingSlotsManager* slots = startingSlots.Get();
    // Compared with the previous size, so _windowIsWide must not be updated until after this
    // block. Going from narrow to narrow sets the height and arranges the slots again but keeps
    // the slots per row.
    if (wide != _windowIsWide) {
        if (slots) {
            slots->SetGridNumPerRow();
        }
        if (OngoingSlotManager* running = ongoing.Get()) {
            running->SetSlotToPos();
        }
    }
    _windowIsWide = wide;
    if (slots) {
        // Runs on every call, and after the slots per row are settled, since the layout depends on
        // that number.
        slots->ArrangeSlots();
    }
}

void SituationWindow::ScaleWindow(float size, float fontSize) {
    if (AspectsDisplay* strip = aspectsDisplay.Get()) {
        strip->Owner().Get<fw::UiRect>()->SetSizeWithCurrentAnchors(fw::UiRect::Axis::Horizontal, size);
    }
    if (PaginatedText* notes = PaginatedNotes.Get(); notes && notes->Text()) {
        // Changes only the upper limit of the font size and leaves the other text settings as they
        // were.
        notes->Text()->EditSettings([fontSize](fw::TextSettings& settings) { settings.maxSize = fontSize; });
    }
    if (StartingSlotsManager* slots = startingSlots.Get()) {
        slots->ArrangeSlots();
    }
}

} // namespace kestal
