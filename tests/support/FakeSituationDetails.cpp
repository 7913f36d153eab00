/*
 * Keeps a situation window's state in memory, so the rules can run against it without a view.
 * Initialise has to come first: it makes the primary starting slot, whose change callback rebuilds
 * the child slots behind it, and keeps the verb and heart for later steps. Ongoing slots last from
 * SetOngoing until the next SetOngoing or SetUnstarted, while stored and resulting cards sit in
 * two containers that exist from construction. The stack queries read those places afresh on each
 * call, and the aspect queries total what the stack queries return.
 */
#include "tests/support/FakeSituationDetails.h"

#include "engine/Heart.h"
#include "engine/RecipePrediction.h"

namespace kestal::test {

FakeSituationDetails::FakeSituationDetails(std::shared_ptr<const ICompendium> compendium,
                                           IElementStacksManager* table)
    : _compendium(compendium), _table(table), _storage(compendium, ContainerKind::Storage),
      _results(compendium, ContainerKind::Results) {}

// The verb must not be null, because its label and primary slot are read at once. The heart is
// kept by address and has to stay alive for as long as SetOngoing may advance it.
void FakeSituationDetails::Initialise(std::shared_ptr<IVerb> verb, SituationController&, Heart& heart) {
    _verb = std::move(verb);
    _heart = &heart;
    _title = _verb->Label();
    auto primary = _verb->PrimarySlotSpecification();
    // A verb with no primary slot of its own gets the default specification, so a starting slot
    // exists either way.
    if (!primary)
        primary = SlotSpecification::CreatePrimarySlotSpecification();
    auto slot = std::make_shared<FakeRecipeSlot>(_compendium, primary, primary->Id, true);
    // The callback holds a plain this, so it is valid while the window lives. It is set on the
    // primary slot alone, so a card placed in a child slot opens no further slots.
    slot->onStackChanged = [this] { OpenChildSlots(); };
    _startingSlots = {slot};
}

void FakeSituationDetails::Show(TablePosition3 targetPosition) {
    _position = targetPosition;
    isShown = true;
}

std::shared_ptr<FakeRecipeSlot> FakeSituationDetails::PrimarySlot() const {
    return _startingSlots.empty() ? nullptr : _startingSlots.front();
}

void FakeSituationDetails::Slot(const std::shared_ptr<FakeRecipeSlot>& slot,
                                std::shared_ptr<IElementStack> stack) {
    slot->AcceptStack(std::move(stack), Context(Context::ActionSource::PlayerDrag));
}

// The primary slot's card decides which child slots are open.
void FakeSituationDetails::OpenChildSlots() {
    auto primary = PrimarySlot();
    // Keeps the primary at index 0 and drops the old children before looking at the card, so an
    // emptied primary leaves no child slots open. Initialise must have run, since the primary is
    // dereferenced next.
    _startingSlots.resize(1);
    const auto card = primary->GetElementStackInSlot();
    if (!card || !_verb)
        return;
    for (const auto& childSpec : card->GetChildSlotSpecificationsForVerb(_verb->Id())) {
        // The child's path extends the primary's: a primary path "work" and a child id "tool" give
        // "work_tool", which is the string a lookup by path has to match.
        auto child = std::make_shared<FakeRecipeSlot>(_compendium, childSpec,
                                                      primary->SaveLocationInfoPath() + "_" + childSpec->Id);
        child->SetParentSlot(primary);
        _startingSlots.push_back(child);
    }
}

// Empty slots are skipped, so positions in the result do not line up with slots: cards in the
// first and third of three slots come back as two entries.
ElementStacks FakeSituationDetails::StacksIn(const FakeSlots& slots) {
    ElementStacks stacks;
    for (const auto& slot : slots)
        if (auto stack = slot->GetElementStackInSlot())
            stacks.push_back(stack);
    return stacks;
}

RecipeSlots FakeSituationDetails::AsSlots(const FakeSlots& slots) {
    return RecipeSlots(slots.begin(), slots.end());
}

AspectsDictionary FakeSituationDetails::Total(const ElementStacks& stacks, bool showElementAspects) {
    AspectsDictionary total;
    for (const auto& stack : stacks)
        total.CombineAspects(stack->GetAspects(showElementAspects));
    return total;
}

ElementStacks FakeSituationDetails::GetStoredStacks() const {
    return const_cast<FakeTokenContainer&>(_storage).GetElementStacksManager().GetStacks();
}

ElementStacks FakeSituationDetails::GetOutputStacks() const {
    return const_cast<FakeTokenContainer&>(_results).GetElementStacksManager().GetStacks();
}

AspectsDictionary FakeSituationDetails::GetAspectsFromAllSlottedElements(bool showElementAspects) const {
    AspectsDictionary total = Total(GetStartingStacks(), showElementAspects);
    total.CombineAspects(Total(GetOngoingStacks(), showElementAspects));
    return total;
}

AspectsDictionary FakeSituationDetails::GetAspectsFromStoredElements(bool showElementAspects) const {
    return Total(GetStoredStacks(), showElementAspects);
}

AspectsDictionary FakeSituationDetails::GetAspectsFromOutputElements(bool showElementAspects) const {
    return Total(GetOutputStacks(), showElementAspects);
}

// Cards in the results container are left out; GetAspectsFromOutputElements covers those.
AspectsDictionary
FakeSituationDetails::GetAspectsFromAllSlottedAndStoredElements(bool showElementAspects) const {
    AspectsDictionary total = GetAspectsFromAllSlottedElements(showElementAspects);
    total.CombineAspects(GetAspectsFromStoredElements(showElementAspects));
    return total;
}

std::shared_ptr<IRecipeSlot>
FakeSituationDetails::GetStartingSlotBySaveLocationInfoPath(const std::string& path) const {
    // Whole paths are compared, and child slots can be found just as long as the primary's card
    // keeps them open.
    for (const auto& slot : _startingSlots)
        if (slot->SaveLocationInfoPath() == path)
            return slot;
    return nullptr;
}

std::shared_ptr<IRecipeSlot>
FakeSituationDetails::GetOngoingSlotBySaveLocationInfoPath(const std::string& path) const {
    for (const auto& slot : _ongoingSlots)
        if (slot->SaveLocationInfoPath() == path)
            return slot;
    return nullptr;
}

void FakeSituationDetails::SetOutput(const ElementStacks& stacks) {
    _results.GetElementStacksManager().AcceptStacks(stacks, Context(Context::ActionSource::SituationResults));
}

// Drops the ongoing slots but leaves the starting slots, storage and results as they are.
void FakeSituationDetails::SetUnstarted() {
    panel = Panel::Unstarted;
    _ongoingSlots.clear();
}

void FakeSituationDetails::SetOngoing(const Recipe& recipe) {
    panel = Panel::Ongoing;
    _ongoingSlots.clear();
    for (const auto& spec : recipe.SlotSpecifications)
        _ongoingSlots.push_back(std::make_shared<FakeRecipeSlot>(_compendium, spec, spec->Id));
    // The panel and slots are set before the heart advances, because that step can run the recipe
    // and call back into this window. Nothing is written after it, so changes made during the step
    // stand. Before Initialise there is no heart and the step is skipped.
    if (advanceHeartOnOngoing && _heart)
        _heart->AdvanceTime(0);
}

void FakeSituationDetails::UpdateTextForPrediction(const RecipePrediction& prediction) {
    _title = prediction.Title;
}

void FakeSituationDetails::StoreStacks(const ElementStacks& stacks) {
    _storage.GetElementStacksManager().AcceptStacks(stacks,
                                                    Context(Context::ActionSource::SituationStoreStacks));
}

void FakeSituationDetails::SetSlotConsumptions() {
    // The braced list copies both vectors. If a consumption changes the primary's card and
    // OpenChildSlots resizes _startingSlots, the loop still walks the slots that were open at the
    // start.
    for (const auto& slots : {_startingSlots, _ongoingSlots})
        for (const auto& slot : slots)
            slot->ApplyConsumption();
}

std::shared_ptr<IRecipeSlot> FakeSituationDetails::GetUnfilledGreedySlot() const {
    for (const auto& slot : _ongoingSlots) {
        const auto spec = slot->GoverningSlotSpecification();
        // Starting slots are not considered. The first ongoing slot in recipe order wins if it is
        // greedy, not defunct and holds no card; null means there is nothing to fill.
        if (spec && spec->Greedy && !slot->Defunct() && !slot->GetElementStackInSlot())
            return slot;
    }
    return nullptr;
}

void FakeSituationDetails::ReceiveTextNote(const INotification& notification) {
    _notes.push_back(std::make_shared<FakeNote>(notification.Title(), notification.Description()));
}

void FakeSituationDetails::TryDecayResults(float interval) {
    // Walks a returned list rather than the container itself, so a card that leaves the results
    // while decaying does not disturb the loop.
    for (const auto& stack : GetOutputStacks())
        if (stack->Decays())
            stack->Decay(interval);
}

std::shared_ptr<IElementStack>
FakeSituationDetails::ReprovisionExistingElementStackInStorage(const ElementStackSpecification& specification,
                                                               std::shared_ptr<Source> stackSource,
                                                               const std::string& locatorId) {
    auto stack = _storage.ReprovisionExistingElementStack(specification, std::move(stackSource), locatorId);
    // Reprovisioning is followed by an explicit accept with the Loading source, and the caller
    // gets the same stack that storage was given.
    _storage.GetElementStacksManager().AcceptStack(stack, Context(Context::ActionSource::Loading));
    return stack;
}

void FakeSituationDetails::DumpToTable(const ElementStacks& stacks) {
    // Without a table the call does nothing and the cards stay where they were.
    if (_table)
        _table->AcceptStacks(stacks, Context(Context::ActionSource::PlayerDumpAll));
}

} // namespace kestal::test
