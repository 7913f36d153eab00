#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/Context.h"
#include "content/model/Element.h"
#include "content/model/Source.h"
#include "content/util/OrderedMap.h"
#include "seams/IElementStack.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

using ElementStackList = std::vector<std::shared_ptr<IElementStack>>;

// The data view of the card stacks one container holds: what the rules ask
// of a container instead of walking the scene.
class IElementStacksManager {
public:
    virtual ~IElementStacksManager() = default;

    // Stacks of exactly this element, defunct ones included; aspects do not count.
    virtual int GetCurrentElementQuantity(std::string_view elementId) const = 0;
    // Element id -> summed quantity, in order of first appearance.
    virtual OrderedMap<int> GetCurrentElementTotals() const = 0;
    // Every held stack's aspects summed, defunct ones included.
    virtual AspectsDictionary GetTotalAspects(bool showElementAspects = true) const = 0;
    // The held stacks that are not defunct, in order of acceptance.
    virtual ElementStackList GetStacks() const = 0;
    virtual void AcceptStack(std::shared_ptr<IElementStack> stack, Context context,
                             bool allowUpdate = false) = 0;
    virtual void AcceptStacks(const ElementStackList& stacks, Context context) = 0;
    virtual void RemoveStack(const IElementStack* stack) = 0;
    // Adds (change > 0) or removes (change < 0) cards; 0 changes nothing.
    virtual void ModifyElementQuantity(const std::string& elementId, int quantityChange,
                                       std::shared_ptr<Source> stackSource, Context context) = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual void Deregister() = 0;
    virtual void RemoveAllStacks() = 0;
    // Provisions one new stack of that many cards; throws std::invalid_argument for a change <= 0.
    virtual int IncreaseElement(const std::string& elementId, int quantityChange,
                                std::shared_ptr<Source> stackSource, Context context,
                                const std::string& locatorId = "") = 0;
    // Removes cards of the element or carrying it as an aspect, first stacks
    // first. Returns the change still outstanding (negative when short), or
    // the cards left in the last stack touched. Throws std::invalid_argument
    // for a change >= 0.
    virtual int ReduceElement(const std::string& elementId, int quantityChange, Context context) = 0;
    // Removes up to maxToPurge cards, or turns them into their decay target.
    virtual int PurgeElement(const Element& element, int maxToPurge) = 0;
    virtual std::shared_ptr<IElementStack> AddAndReturnStack(const std::string& elementId, int quantity,
                                                             std::shared_ptr<Source> stackSource,
                                                             Context context) = 0;
    virtual void NotifyStacksChanged() = 0;
};

} // namespace kestal
