/*
 * Keeps the slot's card in a container of its own and reads it back from there, so the manager's
 * list is the single record of what the slot holds. Taking a card does not test the match; that is
 * a separate question, put to GetSlotMatchForStack.
 */
#include "tests/support/FakeRecipeSlot.h"

namespace kestal::test {

// The path is moved only in its last use, after _container, declared first, has been built from
// it.
FakeRecipeSlot::FakeRecipeSlot(std::shared_ptr<const ICompendium> compendium,
                               std::shared_ptr<SlotSpecification> specification,
                               std::string saveLocationInfoPath, bool isPrimary)
    : _container(std::move(compendium), ContainerKind::Slot, saveLocationInfoPath),
      _specification(std::move(specification)), _saveLocationInfoPath(std::move(saveLocationInfoPath)),
      _isPrimary(isPrimary) {}

std::shared_ptr<IElementStack> FakeRecipeSlot::GetElementStackInSlot() const {
    auto stacks = const_cast<FakeTokenContainer&>(_container).GetElementStacksManager().GetStacks();
    return stacks.empty() ? nullptr : stacks.front();
}

SlotMatchForAspects FakeRecipeSlot::GetSlotMatchForStack(const IElementStack& stack) const {
    // No specification means that every stack matches.
    if (!_specification)
        return SlotMatchForAspects::MatchOK();
    return _specification->GetSlotMatchForAspects(stack.GetAspects(true));
}

void FakeRecipeSlot::AcceptStack(std::shared_ptr<IElementStack> stack, Context context) {
    _container.GetElementStacksManager().AcceptStack(std::move(stack), context);
    if (onStackChanged)
        onStackChanged();
}

bool FakeRecipeSlot::Retire() {
    if (_defunct)
        return false;
    _defunct = true;
    return true;
}

void FakeRecipeSlot::ApplyConsumption() {
    // An empty slot or one without a specification is passed over.
    if (auto stack = GetElementStackInSlot(); stack && _specification && _specification->Consumes)
        stack->SetMarkedForConsumption(true);
}

} // namespace kestal::test
