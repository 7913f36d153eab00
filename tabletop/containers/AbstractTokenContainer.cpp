/*
 * Gives a container its stacks model and the shared way to put a card on show. CreateStacksManager
 * has to run before GetElementStacksManager, which throws while there is no model, and OnDestroy
 * takes the model out of its catalogue again. A new card is made, populated and then passed
 * through the stack overload of DisplayHere to the token overload; that one is virtual, so a
 * derived container's own placing applies to new cards too.
 */
#include "tabletop/containers/AbstractTokenContainer.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "saves/StackRestoring.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/cards/ElementStackToken.h"

#include <stdexcept>

namespace kestal {

ElementStacksManager& AbstractTokenContainer::GetElementStacksManager() {
    if (!_elementStacksManager)
        throw std::logic_error(Owner().Name() + " holds no stacks before it is initialised");
    return *_elementStacksManager;
}

void AbstractTokenContainer::CreateStacksManager(std::string name) {
    _elementStacksManager = std::make_unique<ElementStacksManager>(*this, std::move(name));
}

// The test covers a container destroyed before its model was made.
void AbstractTokenContainer::OnDestroy() {
    if (_elementStacksManager)
        _elementStacksManager->Deregister();
}

std::shared_ptr<IElementStack>
AbstractTokenContainer::ProvisionElementStack(const std::string& elementId, int quantity,
                                              std::shared_ptr<Source> stackSource,
                                              const std::string& locatorId) {
    ElementStackToken* card = PrefabFactory::CreateToken<ElementStackToken>(Owner(), locatorId);
    if (card == nullptr)
        throw std::runtime_error("Can't create elementId" + elementId + " from " +
                                 Source::TypeName(stackSource) +
                                 (locatorId.empty() ? "" : " with " + locatorId));
    // Populated before it is shown, so the token already has its element and quantity when
    // DisplayHere ties it to this container.
    card->Populate(elementId, quantity, std::move(stackSource));
    std::shared_ptr<IElementStack> stack = card->SharedStack();
    DisplayHere(stack, Context(Context::ActionSource::Loading), true);
    return stack;
}

std::shared_ptr<IElementStack>
AbstractTokenContainer::ReprovisionExistingElementStack(const ElementStackSpecification& specification,
                                                        std::shared_ptr<Source> stackSource,
                                                        const std::string& locatorId) {
    return RestoreExistingStack(*this, specification, locatorId, std::move(stackSource));
}

void AbstractTokenContainer::DisplayHere(std::shared_ptr<IElementStack> stack, Context context,
                                         bool allowUpdate) {
    // A null stack, or one that is not a draggable token, is passed over and nothing is shown.
    if (auto* token = dynamic_cast<DraggableToken*>(stack.get()))
        DisplayHere(*token, context, allowUpdate);
}

void AbstractTokenContainer::DisplayHere(DraggableToken& token, Context context, bool) {
    // The parent comes first because the position and scale set below are local to it.
    token.Owner().SetParent(&TokenHolder(), false);
    fw::UiRect& rect = token.RectTransform();
    rect.SetLocalPosition({});
    rect.SetRotation(0.0f);
    rect.SetLocalScale({1, 1, 1});
    token.SetTokenContainer(this, context);
}

} // namespace kestal
