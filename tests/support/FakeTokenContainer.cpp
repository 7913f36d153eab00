/*
 * Backs a card container for tests with a real stacks manager but no view. Provisioning builds a
 * fake stack, keeps it in the list of made stacks and shows it once; handing it to the manager is
 * left to the caller, so a stack can have been made here without being among the manager's stacks.
 * Showing a stack ties it to this container and, for some kinds, sets which way it faces. Save
 * locations depend on the kind too, and some of them use up a position from a counter.
 */
#include "tests/support/FakeTokenContainer.h"

#include "saves/StackRestoring.h"

namespace kestal::test {

FakeTokenContainer::FakeTokenContainer(std::shared_ptr<const ICompendium> compendium, ContainerKind kind,
                                       std::string slotPath)
    : _compendium(std::move(compendium)), _kind(kind), _slotPath(std::move(slotPath)),
      _manager(std::make_unique<ElementStacksManager>(*this, ManagerName(kind))) {
    // True for Table and Map alone; the other four kinds get false.
    _manager->EnforceUniqueStacksInThisStackManager =
        kind == ContainerKind::Table || kind == ContainerKind::Map;
}

std::string FakeTokenContainer::ManagerName(ContainerKind kind) {
    switch (kind) {
    case ContainerKind::Table:
        return ElementStacksManager::TABLETOP;
    case ContainerKind::Map:
        return ElementStacksManager::MAP;
    case ContainerKind::Slot:
        return ElementStacksManager::SLOT;
    case ContainerKind::Storage:
        return ElementStacksManager::STORAGE;
    case ContainerKind::Results:
        return ElementStacksManager::SITUATION_RESULTS;
    case ContainerKind::Limbo:
        break;
    }
    // Limbo arrives here through its break, and so would a value outside the enum.
    return ElementStacksManager::LIMBO;
}

std::shared_ptr<IElementStack> FakeTokenContainer::ProvisionElementStack(const std::string& elementId,
                                                                         int quantity,
                                                                         std::shared_ptr<Source> stackSource,
                                                                         const std::string& locatorId) {
    auto stack = std::make_shared<FakeElementStack>(_compendium, this);
    stack->Populate(elementId, quantity, std::move(stackSource));
    // With an empty locator the stack keeps whatever location it had after Populate.
    if (!locatorId.empty())
        stack->SetSaveLocationInfo(locatorId);
    _made.push_back(stack);
    // Making a stack goes through the same display step as placing one later, so it already adds
    // one to the display count and sets the facing.
    DisplayHere(stack, Context(Context::ActionSource::Loading), true);
    return stack;
}

void FakeTokenContainer::DisplayHere(std::shared_ptr<IElementStack> stack, Context, bool) {
    // Counted before the cast, so a null stack or one of another type still raises the count,
    // though nothing else happens to it.
    ++_displayCount;
    auto* fake = dynamic_cast<FakeElementStack*>(stack.get());
    if (fake == nullptr)
        return;
    fake->SetTokenContainer(this);
    // Table, Map, Slot and Limbo leave the facing alone. Results reads the stack's source, so a
    // stack shown there must have one.
    if (_kind == ContainerKind::Storage)
        fake->FlipToFaceDown(true);
    else if (_kind == ContainerKind::Results)
        fake->Flip(fake->StackSource()->SourceType != SourceType::Fresh, true);
}

std::shared_ptr<IElementStack>
FakeTokenContainer::ReprovisionExistingElementStack(const ElementStackSpecification& specification,
                                                    std::shared_ptr<Source> stackSource,
                                                    const std::string& locatorId) {
    return RestoreExistingStack(*this, specification, locatorId, std::move(stackSource));
}

std::string FakeTokenContainer::LocationPart() {
    switch (_kind) {
    case ContainerKind::Table:
    case ContainerKind::Map:
    case ContainerKind::Results: {
        // Each call uses up a position, even when asked twice for the same card: the first gives
        // "0_0", the second "10_1", the third "20_2". No two calls on one container therefore give
        // the same place.
        const int position = _nextPosition++;
        return std::to_string(position * 10) + "_" + std::to_string(position);
    }
    case ContainerKind::Storage:
        return "slot_storage";
    case ContainerKind::Slot:
        return _slotPath;
    case ContainerKind::Limbo:
        break;
    }
    return "limbo";
}

std::vector<std::shared_ptr<FakeElementStack>> FakeTokenContainer::Stacks() const {
    std::vector<std::shared_ptr<FakeElementStack>> stacks;
    // Stacks that are not fakes are left out, so the result can be shorter than the manager's own
    // list.
    for (const auto& stack : _manager->GetStacks())
        if (auto fake = std::dynamic_pointer_cast<FakeElementStack>(stack))
            stacks.push_back(fake);
    return stacks;
}

} // namespace kestal::test
