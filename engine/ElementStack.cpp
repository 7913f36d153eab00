/*
 * Carries a card stack's state and the rules that change it, leaving movement and display to
 * virtual hooks. SetUpElement must supply an element first; until then the getters answer with
 * empty values. Quantity and mutation changes mark the cached aspects stale and notify the current
 * stacks manager, and GetAspects rebuilds them when next asked. Decay runs the lifetime down and
 * ends in Expire, which retires the stack or changes it into another element.
 */
#include "engine/ElementStack.h"

#include "content/util/DictionaryExtensions.h"
#include "engine/Dealer.h"
#include "framework/GameLog.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kestal {
namespace {

int SaturatingMultiply(int level, int quantity) {
    // Widened before multiplying, since the product may not fit an int: 2000000000 times 2 is
    // clamped to 2147483647.
    const long long product = static_cast<long long>(level) * quantity;
    return static_cast<int>(std::clamp<long long>(product, INT_MIN, INT_MAX));
}

} // namespace

std::string ElementStack::EntityId() const {
    return _element ? _element->Id : std::string();
}

bool ElementStack::SameElementAndMutationsAs(const ElementStack& other) const {
    // Two stacks without an element count as the same; one with and one without do not.
    const bool sameElement =
        _element && other._element ? _element->Id == other._element->Id : !_element && !other._element;
    return sameElement && IsEquivalentTo(_currentMutations, other._currentMutations);
}

std::string ElementStack::Label() const {
    return _element ? _element->Label : std::string();
}

int ElementStack::Quantity() const {
    return Defunct() ? 0 : _quantity;
}

bool ElementStack::Decays() const {
    return _element && _element->Lifetime > 0;
}

AspectsDictionary ElementStack::GetAspects(bool includingSelf) const {
    if (!_element)
        return {};
    if (includingSelf) {
        if (_aspectsDirtyInc) {
            _aspectsDictionaryInc = _element->AspectsIncludingSelf();
            // The element's own entry is scaled before mutations apply, so a mutation is not
            // multiplied: an own level of 1 in a stack of 3 becomes 3, then the mutations follow.
            if (int* own = _aspectsDictionaryInc.Find(_element->Id))
                *own = SaturatingMultiply(*own, Quantity());
            _aspectsDictionaryInc.ApplyMutations(_currentMutations);
            _aspectsDirtyInc = false;
        }
        return _aspectsDictionaryInc;
    }
    if (_aspectsDirtyExc) {
        _aspectsDictionaryExc = _element->Aspects;
        _aspectsDictionaryExc.ApplyMutations(_currentMutations);
        _aspectsDirtyExc = false;
    }
    return _aspectsDictionaryExc;
}

void ElementStack::MarkAspectsDirty() {
    _aspectsDirtyInc = true;
    _aspectsDirtyExc = true;
}

// An additive -2 on a level of 2 gives 0 and erases the entry, as setting 0 outright does. With no
// entry yet, adding and setting come to the same thing. A call that changes nothing returns early,
// keeping the caches and sparing the manager a notice.
void ElementStack::SetMutation(const std::string& aspectId, int value, bool additive) {
    if (int* level = _currentMutations.Find(aspectId)) {
        const int next = additive ? AspectsDictionary::SaturatingAdd(*level, value) : value;
        if (next == *level)
            return;
        if (next == 0)
            _currentMutations.Erase(aspectId);
        else
            *level = next;
    } else if (value != 0) {
        _currentMutations.Set(aspectId, value);
    } else {
        return;
    }
    MarkAspectsDirty();
    // The table keeps aspect totals until a stack changes; a mutation is one.
    if (_currentStacksManager)
        _currentStacksManager->NotifyStacksChanged();
}

OrderedMap<std::vector<MorphDetails>> ElementStack::GetXTriggers() const {
    return _element ? _element->XTriggers : OrderedMap<std::vector<MorphDetails>>{};
}

// Goes through SetQuantity so that retiring and the uniqueness cap apply to changes as well.
void ElementStack::ModifyQuantity(int change, Context context) {
    SetQuantity(AspectsDictionary::SaturatingAdd(_quantity, change), context);
}

void ElementStack::SetQuantity(int quantity, Context context) {
    _quantity = quantity;
    // Retiring ends the call here: no cap, no display and no notice from this method.
    if (quantity <= 0) {
        Retire(context.actionSource == Context::ActionSource::Purge ? CardVFX::CardLight : CardVFX::CardBurn);
        return;
    }
    // Asking a unique card for 5 leaves it at 1. The cap follows the retire test, so 0 still
    // retires the card.
    if (quantity != 1 && (Unique() || !UniquenessGroup().value_or("").empty()))
        _quantity = 1;
    // The aspects without self do not depend on quantity, so their cache stays valid.
    _aspectsDirtyInc = true;
    DisplayQuantity();
    if (_currentStacksManager)
        _currentStacksManager->NotifyStacksChanged();
}

void ElementStack::SetStackManager(IElementStacksManager* manager) {
    // The new manager is in place before the old one removes the stack, so code reached from
    // RemoveStack already sees the new owner.
    IElementStacksManager* previous = _currentStacksManager;
    _currentStacksManager = manager;
    if (previous)
        previous->RemoveStack(this);
}

std::vector<std::shared_ptr<SlotSpecification>>
ElementStack::GetChildSlotSpecificationsForVerb(const std::string& verb) const {
    std::vector<std::shared_ptr<SlotSpecification>> slots;
    if (_element)
        for (const auto& slot : _element->ChildSlotSpecifications)
            if (slot->ForVerb.empty() || slot->ForVerb == verb)
                slots.push_back(slot);
    return slots;
}

bool ElementStack::HasChildSlotsForVerb(const std::string& verb) const {
    return _element && _element->HasChildSlotsForVerb(verb);
}

void ElementStack::Decay(float interval) {
    // A negative interval gets past the lifetime test, but a card flying into a slot is skipped
    // even then.
    if ((interval >= 0 && !Decays()) || IsFlyingIntoSlot())
        return;
    if (!IsFront())
        Flip(true, true);
    _lifetimeRemaining -= interval;
    // Subtracting a negative interval lengthens the lifetime, 5 seconds becoming 6 for -1, so a
    // forced end needs its own test.
    if (interval < 0 || _lifetimeRemaining <= 0)
        Expire();
    // Also runs after Expire, so an override must cope with a stack that has just retired or
    // changed.
    DecayStepDone(interval);
}

void ElementStack::Expire() {
    const std::string decayTo = _element ? _element->DecayTo.value_or("") : "";
    if (decayTo.empty())
        Retire(CardVFX::CardBurn);
    else
        ChangeInto(decayTo);
}

bool ElementStack::Unique() const {
    return _element && _element->Unique;
}

std::optional<std::string> ElementStack::UniquenessGroup() const {
    return _element ? _element->UniquenessGroup : std::nullopt;
}

std::string ElementStack::Icon() const {
    return _element ? _element->Icon() : std::string();
}

std::string ElementStack::EntityWithMutationsId() const {
    std::vector<std::pair<std::string, int>> mutations;
    for (const auto& [aspectId, level] : _currentMutations)
        if (level != 0)
            mutations.emplace_back(aspectId, level);
    // Sorted so that the order in which mutations were made does not matter: b at 2 and a at 1
    // give "id?a=1&b=2". Without mutations the text is "id?".
    std::sort(mutations.begin(), mutations.end());
    std::string id = EntityId() + "?";
    for (size_t i = 0; i < mutations.size(); ++i)
        id += (i == 0 ? "" : "&") + mutations[i].first + "=" + std::to_string(mutations[i].second);
    return id;
}

float ElementStack::DecayFraction() const {
    const float lifetime = _element ? _element->Lifetime : 0.0f;
    if (!(lifetime > 0))
        return 1.0f;
    // With a lifetime of 60 and 45 remaining this gives 0.25. The clamp matters because
    // SetLifetimeRemaining accepts values outside the element's lifetime.
    return std::clamp(1.0f - _lifetimeRemaining / lifetime, 0.0f, 1.0f);
}

std::shared_ptr<Element> ElementStack::FindElement(const ICompendium& compendium,
                                                   const std::string& elementId) {
    if (auto element = compendium.GetElementById(elementId))
        return element;
    const std::string message = "Trying to create nonexistent element! - '" + elementId + "'";
    fw::GameLog::Log(message, fw::MessageLevel::Info);
    throw std::runtime_error(message);
}

// The element must not be null, which FindElement ensures by throwing. Quantity and mutations are
// left as they were, so a caller reusing a stack has to deal with those itself.
void ElementStack::SetUpElement(std::shared_ptr<Element> element, std::shared_ptr<Source> source,
                                IGameEntityStorage* decks) {
    _element = std::move(element);
    // Null decks skip the elimination, leaving the run's decks untouched.
    if (decks) {
        Dealer dealer(*decks);
        if (_element->Unique)
            dealer.IndicateUniqueCardManifested(_element->Id);
        if (!_element->UniquenessGroup.value_or("").empty())
            dealer.RemoveFromAllDecksIfInUniquenessGroup(*_element->UniquenessGroup);
    }
    PlacementAlreadyChronicled = false;
    _lifetimeRemaining = _element->Lifetime;
    _markedForConsumption = false;
    _stackSource = std::move(source);
    // Both caches were built from the previous element, so neither may survive.
    MarkAspectsDirty();
}

void ElementStack::SetFace(bool front) {
    _isFront = front;
    // Only a fresh source is replaced; other sources keep their origin when the card is turned up.
    if (front && _stackSource && _stackSource->SourceType == SourceType::Fresh)
        _stackSource = Source::Existing();
}

} // namespace kestal
