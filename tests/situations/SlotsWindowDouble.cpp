/*
 * Hosts real slot managers in a plain panel, so the controller's calls reach working slots while
 * the fake base class handles the rest. The constructor builds the starting area, the running area
 * and the hidden storage; Initialise must follow before cards are stored, because it creates the
 * storage's stacks manager. SetUnstarted and SetOngoing then swap which of the two areas is
 * visible, while questions about aspects and drag destinations go to both. Cards pass from the
 * starting slots into the storage through StoreStacks.
 */
#include "tests/situations/SlotsWindowDouble.h"

#include "content/model/IVerb.h"
#include "engine/Heart.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "situations/InterfacePieces.h"
#include "situations/slots/OngoingSlotManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/SlotsTemplate.h"
#include "situations/slots/StartingSlotsManager.h"

namespace kestal::test {

namespace {

constexpr fw::Colour PanelColour = fw::Colour::FromBytes(12, 22, 32);
// The strip kept for the title: 70 plus the slots' 440 makes 510 of the panel's 540, which leaves
// 30 over.
constexpr float TitleHeight = 70.0f;

} // namespace

SlotsWindowDouble::SlotsWindowDouble(std::shared_ptr<const ICompendium> compendium, fw::GameObject& canvas,
                                     fw::Vec2 position)
    : FakeSituationDetails(std::move(compendium)) {
    fw::BuildScope scope;
    _panel = &Picture("Window", canvas, Placement::Centred(position, {Width, Height}), PanelColour, 14, true)
                  ->Owner();
    // Both areas get the same rectangle, which works because one of them is switched off whenever
    // the other is shown.
    const Placement slots = Placement::At({0.5f, 1}, {0, -TitleHeight}, {SlotsWidth, SlotsHeight});
    _starting = SlotsTemplate::BuildStartingSlots(*_panel, slots);
    _ongoing = SlotsTemplate::BuildOngoingSlots(*_panel, slots);
    _ongoing->Owner().SetActive(false);
    fw::GameObject* storage = Piece("Storage", *_panel, Placement::Centred({}, {}));
    _storage = storage->AddComponent<HiddenStorage>();
    storage->SetActive(false);
    // The whole panel stays off until Show, apart from the switches of the areas inside it. The
    // running area is off as well, so the first Show brings up the starting slots.
    _panel->SetActive(false);
}

// The base class is initialised first, then the heart is kept for SetOngoing, which may have to
// advance it. The title can be added here and not in the constructor because it needs the verb's
// label; its box is 680 - 40 = 640 wide and 70 - 24 = 46 high.
void SlotsWindowDouble::Initialise(std::shared_ptr<IVerb> verb, SituationController& controller,
                                   Heart& heart) {
    FakeSituationDetails::Initialise(verb, controller, heart);
    _heart = &heart;
    _panel->SetName("Window_" + verb->Id());
    fw::Text* title =
        Caption("Title", *_panel, Placement::At({0.5f, 1}, {0, -12}, {Width - 40, TitleHeight - 24}),
                {.fontSize = 30, .horizontal = fw::HorizontalAlign::Center, .minFontSize = 16});
    title->SetFont(CultureFont(LanguageManager::eFontStyle::Heading));
    title->SetText(verb->Label());
    // This creates the stacks manager that StoreStacks, GetStoredStacks and
    // GetStorageStacksManager use.
    _storage->Initialise();
    _starting->Initialise(controller);
    _ongoing->Initialise(controller);
}

void SlotsWindowDouble::Show(TablePosition3 targetPosition) {
    FakeSituationDetails::Show(targetPosition);
    _panel->SetActive(true);
    // The grid is laid out after the panel is switched on, and again at each Show, so slots are
    // placed afresh when the window reopens.
    _starting->ArrangeSlots();
}

void SlotsWindowDouble::Hide(bool instant) {
    FakeSituationDetails::Hide(instant);
    _panel->SetActive(false);
}

// Adds up both areas, whichever is visible. The flag is passed to both, so the cards' own aspects
// are counted in both or in neither.
AspectsDictionary SlotsWindowDouble::GetAspectsFromAllSlottedElements(bool showElementAspects) const {
    AspectsDictionary aspects = _starting->GetAspectsFromSlottedCards(showElementAspects);
    aspects.CombineAspects(_ongoing->GetAspectsFromSlottedCards(showElementAspects));
    return aspects;
}

std::shared_ptr<IRecipeSlot>
SlotsWindowDouble::GetStartingSlotBySaveLocationInfoPath(const std::string& path) const {
    return _starting->GetSlotBySaveLocationInfoPath(path);
}

std::shared_ptr<IRecipeSlot>
SlotsWindowDouble::GetOngoingSlotBySaveLocationInfoPath(const std::string& path) const {
    return _ongoing->GetSlotBySaveLocationInfoPath(path);
}

// Both areas are reset, not just the one coming into view, so nothing from the finished run is
// left in the hidden one.
void SlotsWindowDouble::SetUnstarted() {
    FakeSituationDetails::SetUnstarted();
    _ongoing->DoReset();
    _ongoing->Owner().SetActive(false);
    _starting->Owner().SetActive(true);
    _starting->DoReset();
}

// Sets the panel value itself and does not call the base class. The area is switched on before the
// recipe's slot and decks are put in it.
void SlotsWindowDouble::SetOngoing(const Recipe& recipe) {
    panel = Panel::Ongoing;
    _starting->Owner().SetActive(false);
    _ongoing->Owner().SetActive(true);
    _ongoing->SetupSlot(recipe);
    _ongoing->ShowDeckEffects(recipe.DeckEffects);
    // Advancing by 0 lets the heart act without game time passing. A test that shows a recipe with
    // no rules running turns the flag off, and the heart is null until Initialise.
    if (advanceHeartOnOngoing && _heart) {
        _heart->AdvanceTime(0);
    }
}

ElementStacks SlotsWindowDouble::GetStartingStacks() const {
    return _starting->GetStacksInSlots();
}

ElementStacks SlotsWindowDouble::GetOngoingStacks() const {
    return _ongoing->GetStacksInSlots();
}

ElementStacks SlotsWindowDouble::GetStoredStacks() const {
    return _storage->GetElementStacksManager().GetStacks();
}

// The storage takes the cards first: a parent slot counts as empty once its card has left, so
// clearing child slots earlier would find nothing to drop. Both steps share one context, which
// marks the move as storing.
void SlotsWindowDouble::StoreStacks(const ElementStacks& stacks) {
    const Context storing(Context::ActionSource::SituationStoreStacks);
    _storage->GetElementStacksManager().AcceptStacks(stacks, storing);
    _starting->RemoveAnyChildSlotsWithEmptyParent(storing);
}

// Shows what the storage holds at this moment, so it has to be called again after more cards are
// stored.
void SlotsWindowDouble::DisplayStoredElements() {
    _ongoing->ShowStoredAspects(GetStoredStacks());
}

IElementStacksManager& SlotsWindowDouble::GetStorageStacksManager() {
    return _storage->GetElementStacksManager();
}

void SlotsWindowDouble::SetSlotConsumptions() {
    _starting->SetSlotConsumptions();
    _ongoing->SetSlotConsumptions();
}

RecipeSlots SlotsWindowDouble::GetStartingSlots() const {
    return _starting->GetAllSlots();
}

RecipeSlots SlotsWindowDouble::GetOngoingSlots() const {
    return _ongoing->GetAllSlots();
}

// Looks in the running area alone; starting slots are not searched.
std::shared_ptr<IRecipeSlot> SlotsWindowDouble::GetUnfilledGreedySlot() const {
    return _ongoing->GetUnfilledGreedySlot();
}

void SlotsWindowDouble::ShowDestinationsForStack(const IElementStack& stack, bool show) {
    _starting->ShowDestinationsForStack(&stack, show);
    _ongoing->ShowDestinationsForStack(&stack, show);
}

void SlotsWindowDouble::DisplayTimeRemaining(float duration, float timeRemaining, EndingFlavour flavour) {
    FakeSituationDetails::DisplayTimeRemaining(duration, timeRemaining, flavour);
    _ongoing->UpdateTime(duration, timeRemaining, flavour);
}

} // namespace kestal::test
