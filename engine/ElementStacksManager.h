#pragma once

#include "engine/IElementStacksManager.h"
#include "engine/StackManagersCatalogue.h"
#include "seams/ITokenContainer.h"

#include <cstddef>
#include <memory>

namespace kestal {

// The stacks model of one token container. It holds the container's stacks in
// order of acceptance and registers itself in the scene's catalogue, which
// must be registered first.
class ElementStacksManager : public IElementStacksManager {
public:
    // Names other code compares against.
    static constexpr const char* TABLETOP = "tabletop";
    static constexpr const char* MAP = "map";
    static constexpr const char* SLOT = "slot";
    static constexpr const char* DOOR_PREFIX = "door-";
    static constexpr const char* SITUATION_RESULTS = "situationresults";
    static constexpr const char* STORAGE = "storage";
    static constexpr const char* LIMBO = "Limbo";

    // Throws the Registry's error when no StackManagersCatalogue is registered.
    ElementStacksManager(ITokenContainer& container, std::string name);
    // Leaves the catalogue it joined, so it never holds a dangling manager.
    ~ElementStacksManager() override;
    ElementStacksManager(const ElementStacksManager&) = delete;
    ElementStacksManager& operator=(const ElementStacksManager&) = delete;

    int GetCurrentElementQuantity(std::string_view elementId) const override;
    OrderedMap<int> GetCurrentElementTotals() const override;
    AspectsDictionary GetTotalAspects(bool showElementAspects = true) const override;
    ElementStackList GetStacks() const override;
    // A stack is never held twice, even when accepted again.
    void AcceptStack(std::shared_ptr<IElementStack> stack, Context context,
                     bool allowUpdate = false) override;
    void AcceptStacks(const ElementStackList& stacks, Context context) override;
    void RemoveStack(const IElementStack* stack) override;
    void ModifyElementQuantity(const std::string& elementId, int quantityChange,
                               std::shared_ptr<Source> stackSource, Context context) override;
    const std::string& Name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    void Deregister() override;
    void RemoveAllStacks() override;
    int IncreaseElement(const std::string& elementId, int quantityChange, std::shared_ptr<Source> stackSource,
                        Context context, const std::string& locatorId = "") override;
    int ReduceElement(const std::string& elementId, int quantityChange, Context context) override;
    // A limit of 0 or less purges nothing.
    int PurgeElement(const Element& element, int maxToPurge) override;
    std::shared_ptr<IElementStack> AddAndReturnStack(const std::string& elementId, int quantity,
                                                     std::shared_ptr<Source> stackSource,
                                                     Context context) override;
    // Throws std::runtime_error when the catalogue registered is null.
    void NotifyStacksChanged() override;

    // When true (the table, the map), a unique card or a card of a uniqueness
    // group retires the others like it on arrival.
    bool EnforceUniqueStacksInThisStackManager = false;

private:
    void RetireDuplicatesOf(const IElementStack& incoming);
    // The stacks held, in order of acceptance, with the places of removed
    // ones closed first.
    const ElementStackList& Held() const;

    ITokenContainer& _tokenContainer;
    // A removed stack leaves an empty place, closed at the next read: "Stack
    // Cards" removes hundreds in a row, which then cost one pass, not one
    // each.
    mutable ElementStackList _stacks;
    mutable std::size_t _removed = 0;
    std::shared_ptr<StackManagersCatalogue> _catalogue;
    std::string _name;
};

} // namespace kestal
