/*
 * Puts the rules' own stack to work without a view, leaning on a container that makes new stacks
 * and whose manager takes them in. Splitting and changing follow one path: provision a stack, copy
 * the mutations, then hand it to the manager. Without a container neither makes a stack.
 */
#include "tests/support/FakeElementStack.h"

#include "content/services/Registry.h"
#include "engine/Character.h"
#include "tests/support/FakeGuid.h"
#include "tests/support/FakeTokenContainer.h"

namespace kestal::test {

FakeElementStack::FakeElementStack(std::shared_ptr<const ICompendium> compendium,
                                   FakeTokenContainer* container)
    : _compendium(std::move(compendium)), _container(container) {}

std::string FakeElementStack::SaveLocationInfo() const {
    // With no container, the first id of a run gives "limbo_00000000-0000-4000-8000-000000000001";
    // a location set earlier has no effect here.
    const std::string part = _container ? _container->LocationPart() : std::string("limbo");
    return part + "_" + NextFakeGuid();
}

void FakeElementStack::Populate(const std::string& elementId, int quantity, std::shared_ptr<Source> source) {
    auto element = FindElement(*_compendium, elementId);
    SetUpElement(std::move(element), std::move(source), Registry().TryRetrieve<Character>().get());
    SetQuantity(quantity, Context(Context::ActionSource::Unknown));
}

std::shared_ptr<IElementStack> FakeElementStack::SplitAllButNCardsToNewStack(int cardsToKeep,
                                                                             Context context) {
    // Of 5 cards with 2 kept, 3 go to the new stack and 2 stay; keeping 5 or more leaves nothing
    // to split.
    if (cardsToKeep >= Quantity() || !_container)
        return nullptr;
    auto split =
        _container->ProvisionElementStack(EntityId(), Quantity() - cardsToKeep, Source::Existing(), "");
    for (const auto& [aspectId, level] : GetCurrentMutations())
        split->SetMutation(aspectId, level, false);
    SetQuantity(cardsToKeep, context);
    _container->GetElementStacksManager().AcceptStack(split, context);
    return split;
}

bool FakeElementStack::Retire(CardVFX vfx) {
    // A second retirement changes nothing, so the first effect stays recorded.
    if (_defunct)
        return false;
    SetStackManager(nullptr);
    _defunct = true;
    _retiredWith = vfx;
    return true;
}

void FakeElementStack::ChangeInto(const std::string& elementId) {
    if (_container) {
        auto changed = _container->ProvisionElementStack(elementId, Quantity(), Source::Existing(), "");
        for (const auto& [aspectId, level] : GetCurrentMutations())
            changed->SetMutation(aspectId, level, false);
        changed->SetLastTablePos(_lastTablePos);
        _container->GetElementStacksManager().AcceptStack(changed, Context(Context::ActionSource::ChangeTo));
    }
    // Comes after any replacement has joined, and runs without a container too, when the card goes
    // with nothing in its place.
    Retire(CardVFX::CardTransformWhite);
}

} // namespace kestal::test
