/*
 * Gives the different holders of cards one interface for making, showing and tracking them.
 * ProvisionElementStack makes a stack from an element id and quantity, and the DisplayHere
 * overloads take a stack or token that already exists.
 */
#pragma once

#include "content/model/Context.h"
#include "content/model/Source.h"
#include "seams/IElementStack.h"
#include "seams/ViewTypes.h"

#include <memory>
#include <string>

namespace kestal {

// Anything that holds card tokens: the table, a slot, a situation's results or
// storage, the map, a door, limbo.
class ITokenContainer {
public:
    virtual ~ITokenContainer() = default;

    virtual bool AllowDrag() const = 0;
    virtual bool AllowStackMerge() const = 0;
    virtual ElementStacksManager& GetElementStacksManager() = 0;
    // Must return a stack, not null: RestoreExistingStack goes straight on to set the saved state
    // on the result.
    virtual std::shared_ptr<IElementStack> ProvisionElementStack(const std::string& elementId, int quantity,
                                                                 std::shared_ptr<Source> stackSource,
                                                                 const std::string& locatorId) = 0;
    virtual void DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool allowUpdate) = 0;
    virtual void DisplayHere(DraggableToken& token, Context context, bool allowUpdate) = 0;
    virtual void HandleEvents(DraggableToken& token) = 0;
    // The answer comes back through incumbentMoved, as the method returns nothing. The type of the
    // usurper, card or situation, picks the overload.
    virtual void TryMoveAsideFor(ElementStackToken& potentialUsurper, DraggableToken& incumbent,
                                 bool& incumbentMoved) = 0;
    virtual void TryMoveAsideFor(SituationToken& potentialUsurper, DraggableToken& incumbent,
                                 bool& incumbentMoved) = 0;
    virtual void SignalStackAdded(ElementStackToken& stack, Context context) = 0;
    virtual void SignalStackRemoved(ElementStackToken& stack, Context context) = 0;
    virtual std::string GetSaveLocationInfoForDraggable(DraggableToken& token) = 0;
};

} // namespace kestal
