/*
 * Keeps one container's stacks in a list and answers counts and aspect totals from it. Each
 * arrival ends in AcceptStack, which settles duplicates and splitting before the stack joins the
 * list, is displayed and is announced to the catalogue. Removal only empties a place in the list;
 * reads go through Held(), which closes such gaps first. Since that can move the entries, loops
 * that change stacks walk a copy of the list.
 */
#include "engine/ElementStacksManager.h"

#include "content/services/Registry.h"
#include "framework/GameLog.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {
namespace {

// With GetAspects(true) a stack matches by its own element id as well as by an aspect it carries,
// so reducing or purging an id can reach cards of other elements.
bool CarriesAspect(const IElementStack& stack, const std::string& aspectId) {
    return !stack.Defunct() && stack.GetAspects(true).Contains(aspectId);
}

} // namespace

ElementStacksManager::ElementStacksManager(ITokenContainer& container, std::string name)
    : _tokenContainer(container), _catalogue(Registry().Retrieve<StackManagersCatalogue>()),
      _name(std::move(name)) {
    // A null catalogue is passed over here, but NotifyStacksChanged throws on it, so the first
    // accepted stack or removal would fail.
    if (_catalogue)
        _catalogue->RegisterStackManager(this);
}

ElementStacksManager::~ElementStacksManager() {
    if (_catalogue)
        _catalogue->DeregisterStackManager(this);
}

// Hands out the live list, not a copy. A later call may erase entries and invalidate iterators
// into it, so copy the list before any loop that can remove or accept stacks.
const ElementStackList& ElementStacksManager::Held() const {
    if (_removed > 0) {
        std::erase(_stacks, nullptr);
        _removed = 0;
    }
    return _stacks;
}

int ElementStacksManager::GetCurrentElementQuantity(std::string_view elementId) const {
    int total = 0;
    // Compares the element's own id only, unlike ReduceElement, which goes by aspects. Plain +
    // could overflow a signed int, hence SaturatingAdd.
    for (const auto& stack : Held())
        if (stack->EntityId() == elementId)
            total = AspectsDictionary::SaturatingAdd(total, stack->Quantity());
    return total;
}

OrderedMap<int> ElementStacksManager::GetCurrentElementTotals() const {
    OrderedMap<int> totals;
    for (const auto& stack : Held()) {
        int& total = totals[stack->EntityId()];
        total = AspectsDictionary::SaturatingAdd(total, stack->Quantity());
    }
    return totals;
}

AspectsDictionary ElementStacksManager::GetTotalAspects(bool showElementAspects) const {
    AspectsDictionary totals;
    for (const auto& stack : Held())
        totals.CombineAspects(stack->GetAspects(showElementAspects));
    return totals;
}

// The result is a separate list that shares ownership of its stacks, so callers may accept or
// remove while walking it. Defunct stacks are left out here, while the totals above run over
// everything held.
ElementStackList ElementStacksManager::GetStacks() const {
    ElementStackList live;
    for (const auto& stack : Held())
        if (!stack->Defunct())
            live.push_back(stack);
    return live;
}

void ElementStacksManager::AcceptStack(std::shared_ptr<IElementStack> stack, Context context, bool) {
    if (!stack)
        return;
    // A load accepts every card of the board: the line is only made when
    // it is logged.
    if (fw::GameLog::CurrentVerbosity() >= static_cast<int>(fw::VerbosityLevel::Trivia))
        fw::GameLog::Log("Reassignment: " + stack->EntityId() + " to " + _name, fw::MessageLevel::Info,
                         fw::VerbosityLevel::Trivia);

    // Runs before the newcomer joins the list, and before any split, so the pieces of one arriving
    // stack are not yet there to be compared.
    if (EnforceUniqueStacksInThisStackManager)
        RetireDuplicatesOf(*stack);

    // Decaying cards are held singly. With 3 cards, the first pass keeps 2 and accepts a new stack
    // of 1, the second keeps 1 and accepts another, leaving three stacks of 1. Each piece has one
    // card, so the nested call does not split again.
    while (stack->Decays() && stack->Quantity() > 1)
        AcceptStack(stack->SplitAllButNCardsToNewStack(stack->Quantity() - 1, context), context);

    // Setting the manager takes the stack out of the one it was in, this one
    // too, so it is never held twice.
    stack->SetStackManager(this);
    _stacks.push_back(stack);
    _tokenContainer.DisplayHere(stack, context, true);
    // Comes last, so that listeners find the stack already listed and displayed.
    NotifyStacksChanged();
}

void ElementStacksManager::RetireDuplicatesOf(const IElementStack& incoming) {
    const auto group = incoming.UniquenessGroup().value_or("");
    if (!incoming.Unique() && group.empty())
        return;

    // The copy keeps each stack alive and the loop valid even if retiring one leads back to
    // RemoveStack.
    for (const auto& held : ElementStackList(Held())) {
        // A stack accepted again may still be in this list and must not retire itself.
        if (held.get() == &incoming)
            continue;
        // A match by id ends the search at once, whereas a match by group goes on, since several
        // members of the group may be held.
        if (held->EntityId() == incoming.EntityId()) {
            fw::GameLog::Log("Not the stack that got accepted, but has the same ID as the stack that got "
                             "accepted? It's a copy!",
                             fw::MessageLevel::Info);
            held->Retire(CardVFX::CardHide);
            return;
        }
        if (!group.empty() && held->UniquenessGroup().value_or("") == group)
            held->Retire(CardVFX::CardHide);
    }
}

void ElementStacksManager::AcceptStacks(const ElementStackList& stacks, Context context) {
    for (const auto& stack : stacks)
        AcceptStack(stack, context, false);
}

void ElementStacksManager::RemoveStack(const IElementStack* stack) {
    const auto held = std::find_if(_stacks.begin(), _stacks.end(),
                                   [stack](const auto& each) { return each.get() == stack; });
    // The null test matters: a null argument would match a place already emptied, and _removed
    // would then count that place twice. Listeners are notified even when nothing was found.
    if (stack && held != _stacks.end()) {
        held->reset();
        ++_removed;
    }
    NotifyStacksChanged();
}

void ElementStacksManager::ModifyElementQuantity(const std::string& elementId, int quantityChange,
                                                 std::shared_ptr<Source> stackSource, Context context) {
    // A change of zero does nothing and notifies nobody. The source is used only for increases,
    // and any shortfall of a reduction is not passed on.
    if (quantityChange > 0)
        IncreaseElement(elementId, quantityChange, std::move(stackSource), context);
    else if (quantityChange < 0)
        ReduceElement(elementId, quantityChange, context);
}

void ElementStacksManager::Deregister() {
    // Looks the catalogue up afresh instead of using _catalogue, so nothing happens if none is
    // found. The destructor still leaves the one joined at construction.
    if (auto catalogue = Registry().TryRetrieve<StackManagersCatalogue>())
        catalogue->DeregisterStackManager(this);
}

void ElementStacksManager::RemoveAllStacks() {
    // Each removal notifies, and a listener that reads this manager makes Held() compact the list,
    // which would break a loop over the list itself.
    for (const auto& stack : ElementStackList(Held()))
        RemoveStack(stack.get());
}

int ElementStacksManager::IncreaseElement(const std::string& elementId, int quantityChange,
                                          std::shared_ptr<Source> stackSource, Context context,
                                          const std::string& locatorId) {
    if (quantityChange <= 0)
        throw std::invalid_argument("Tried to call IncreaseElement for " + elementId +
                                    " with a <=0 change (" + std::to_string(quantityChange) + ")");
    AcceptStack(
        _tokenContainer.ProvisionElementStack(elementId, quantityChange, std::move(stackSource), locatorId),
        context, false);
    return quantityChange;
}

// Takes a negative change and returns what is left of it. For -5 over stacks of 3 and 4, the
// change goes to -2 and then to 2, and the loop stops. A negative result means too few cards were
// found; zero or more means the change was covered.
int ElementStacksManager::ReduceElement(const std::string& elementId, int quantityChange, Context context) {
    if (quantityChange >= 0)
        throw std::invalid_argument("Tried to call ReduceElement for " + elementId + " with a >=0 change (" +
                                    std::to_string(quantityChange) + ")");
    // Each stack is touched at most once: one that is reduced and survives
    // has covered the whole outstanding change.
    for (const auto& stack : ElementStackList(Held())) {
        if (quantityChange >= 0)
            break;
        if (!CarriesAspect(*stack, elementId))
            continue;
        // Read before the change, because the stack's quantity may differ afterwards.
        const int quantity = stack->Quantity();
        stack->ModifyQuantity(quantityChange, context);
        quantityChange = AspectsDictionary::SaturatingAdd(quantityChange, quantity);
    }
    return quantityChange;
}

int ElementStacksManager::PurgeElement(const Element& element, int maxToPurge) {
    if (maxToPurge <= 0)
        return maxToPurge;
    // A missing and an empty decay target are treated alike: the cards are simply taken away, with
    // the limit negated as ReduceElement requires.
    if (element.DecayTo.value_or("").empty())
        return ReduceElement(element.Id, -maxToPurge, Context(Context::ActionSource::Purge));

    // A decay target may itself carry the purged aspect; each card held now
    // decays at most once.
    for (const auto& stack : ElementStackList(Held())) {
        if (maxToPurge <= 0)
            break;
        if (!CarriesAspect(*stack, element.Id))
            continue;
        const int quantity = stack->Quantity();
        stack->Decay(-1);
        // Each stack counts with its full quantity. With a limit of 5 and stacks of 3 and 4, the
        // limit goes to 2 and then to -2, so both stacks are told to decay.
        maxToPurge -= quantity;
    }
    return maxToPurge;
}

std::shared_ptr<IElementStack> ElementStacksManager::AddAndReturnStack(const std::string& elementId,
                                                                       int quantity,
                                                                       std::shared_ptr<Source> stackSource,
                                                                       Context context) {
    auto stack = _tokenContainer.ProvisionElementStack(elementId, quantity, std::move(stackSource), "");
    // A decaying stack is split on acceptance, so for a quantity of 3 the caller gets back a stack
    // of one card, with the other two held separately.
    AcceptStack(stack, context, false);
    return stack;
}

void ElementStacksManager::NotifyStacksChanged() {
    if (!_catalogue)
        throw std::runtime_error("StacksManager is trying to notify the catalogue, but there's no catalogue! "
                                 "- for stacksmanager " +
                                 _name);
    _catalogue->NotifyStacksChanged(this);
}

} // namespace kestal
