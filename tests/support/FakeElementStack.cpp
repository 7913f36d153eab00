#include "tests/support/FakeElementStack.h"

#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Dealer.h"
#include "engine/IElementStacksManager.h"
#include "tests/support/FakeGuid.h"
#include "tests/support/FakeTokenContainer.h"

#include <stdexcept>

namespace kestal::test {

FakeElementStack::FakeElementStack(std::shared_ptr<const ICompendium> compendium,
                                   FakeTokenContainer* container)
    : _compendium(std::move(compendium)), _container(container) {}

std::string FakeElementStack::EntityId() const {
    return _element ? _element->Id : std::string();
}

std::string FakeElementStack::SaveLocationInfo() const {
    const std::string part = _container ? _container->LocationPart() : std::string("limbo");
    return part + "_" + NextFakeGuid();
}

bool FakeElementStack::Decays() const {
    return _element && _element->Lifetime > 0;
}

AspectsDictionary FakeElementStack::GetAspects(bool includingSelf) const {
    if (!_element)
        return {};
    AspectsDictionary aspects = includingSelf ? _element->AspectsIncludingSelf() : _element->Aspects;
    if (includingSelf)
        if (int* own = aspects.Find(_element->Id))
            *own = static_cast<int>(std::min<long long>(static_cast<long long>(*own) * _quantity, INT32_MAX));
    aspects.ApplyMutations(_mutations);
    return aspects;
}

void FakeElementStack::SetMutation(const std::string& aspectId, int value, bool additive) {
    if (int* level = _mutations.Find(aspectId)) {
        const int next = additive ? AspectsDictionary::SaturatingAdd(*level, value) : value;
        if (next == *level)
            return;
        if (next == 0)
            _mutations.Erase(aspectId);
        else
            *level = next;
    } else if (value != 0) {
        _mutations.Set(aspectId, value);
    } else {
        return;
    }
    // The table's cached aspect totals include mutations, as the game's
    // cards mark the table dirty whenever their aspects change.
    if (_stacksManager)
        _stacksManager->NotifyStacksChanged();
}

OrderedMap<std::vector<MorphDetails>> FakeElementStack::GetXTriggers() const {
    return _element ? _element->XTriggers : OrderedMap<std::vector<MorphDetails>>{};
}

void FakeElementStack::ModifyQuantity(int change, Context context) {
    SetQuantity(AspectsDictionary::SaturatingAdd(_quantity, change), context);
}

void FakeElementStack::SetQuantity(int quantity, Context context) {
    _quantity = quantity;
    if (quantity <= 0) {
        Retire(context.actionSource == Context::ActionSource::Purge ? CardVFX::CardLight : CardVFX::CardBurn);
        return;
    }
    if (quantity != 1 && (Unique() || !UniquenessGroup().value_or("").empty()))
        _quantity = 1;
    if (_stacksManager)
        _stacksManager->NotifyStacksChanged();
}

void FakeElementStack::Populate(const std::string& elementId, int quantity, std::shared_ptr<Source> source) {
    auto element = _compendium->GetElementById(elementId);
    if (!element)
        throw std::runtime_error("Trying to create nonexistent element! - '" + elementId + "'");
    _element = element;

    if (auto character = Registry().TryRetrieve<Character>()) {
        Dealer dealer(*character);
        if (_element->Unique)
            dealer.IndicateUniqueCardManifested(_element->Id);
        if (!_element->UniquenessGroup.value_or("").empty())
            dealer.RemoveFromAllDecksIfInUniquenessGroup(*_element->UniquenessGroup);
    }

    SetQuantity(quantity, Context(Context::ActionSource::Unknown));
    PlacementAlreadyChronicled = false;
    _lifetimeRemaining = _element->Lifetime;
    _markedForConsumption = false;
    _stackSource = std::move(source);
}

void FakeElementStack::SetStackManager(IElementStacksManager* manager) {
    IElementStacksManager* previous = _stacksManager;
    _stacksManager = manager;
    if (previous)
        previous->RemoveStack(this);
}

std::vector<std::shared_ptr<SlotSpecification>>
FakeElementStack::GetChildSlotSpecificationsForVerb(const std::string& verb) const {
    std::vector<std::shared_ptr<SlotSpecification>> slots;
    if (_element)
        for (const auto& slot : _element->ChildSlotSpecifications)
            if (slot->ForVerb.empty() || slot->ForVerb == verb)
                slots.push_back(slot);
    return slots;
}

bool FakeElementStack::HasChildSlotsForVerb(const std::string& verb) const {
    return _element && _element->HasChildSlotsForVerb(verb);
}

std::shared_ptr<IElementStack> FakeElementStack::SplitAllButNCardsToNewStack(int cardsToKeep,
                                                                             Context context) {
    if (cardsToKeep >= _quantity || !_container)
        return nullptr;
    auto split =
        _container->ProvisionElementStack(EntityId(), _quantity - cardsToKeep, Source::Existing(), "");
    for (const auto& [aspectId, level] : _mutations)
        split->SetMutation(aspectId, level, false);
    SetQuantity(cardsToKeep, context);
    _container->GetElementStacksManager().AcceptStack(split, context);
    return split;
}

bool FakeElementStack::Retire(CardVFX vfx) {
    if (_defunct)
        return false;
    SetStackManager(nullptr);
    _defunct = true;
    _retiredWith = vfx;
    return true;
}

void FakeElementStack::Decay(float interval) {
    if (interval >= 0 && !Decays())
        return;
    if (!_isFront)
        Flip(true, true);
    _lifetimeRemaining -= interval;
    if (interval >= 0 && _lifetimeRemaining > 0)
        return;
    const std::string decayTo = _element ? _element->DecayTo.value_or("") : "";
    if (decayTo.empty())
        Retire(CardVFX::CardBurn);
    else
        ChangeTo(decayTo);
}

void FakeElementStack::ChangeTo(const std::string& elementId) {
    if (_container) {
        auto changed = _container->ProvisionElementStack(elementId, _quantity, Source::Existing(), "");
        for (const auto& [aspectId, level] : _mutations)
            changed->SetMutation(aspectId, level, false);
        changed->SetLastTablePos(_lastTablePos);
        _container->GetElementStacksManager().AcceptStack(changed, Context(Context::ActionSource::ChangeTo));
    }
    Retire(CardVFX::CardTransformWhite);
}

void FakeElementStack::Flip(bool state, bool) {
    _isFront = state;
    if (state && _stackSource && _stackSource->SourceType == SourceType::Fresh)
        _stackSource = Source::Existing();
}

bool FakeElementStack::Unique() const {
    return _element && _element->Unique;
}

std::optional<std::string> FakeElementStack::UniquenessGroup() const {
    return _element ? _element->UniquenessGroup : std::nullopt;
}

std::string FakeElementStack::Icon() const {
    return _element ? _element->Icon() : std::string();
}

} // namespace kestal::test
