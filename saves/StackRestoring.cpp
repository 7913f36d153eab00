/*
 * Provisions a saved card anew in the given container, then writes the rest of its saved state
 * over it through the stack's setters. The container makes the stack first because each setter
 * needs it.
 */
#include "saves/StackRestoring.h"

#include "engine/ElementStackSpecification.h"
#include "seams/ITokenContainer.h"

namespace kestal {

std::shared_ptr<IElementStack> RestoreExistingStack(ITokenContainer& container,
                                                    const ElementStackSpecification& specification,
                                                    const std::string& locatorId,
                                                    std::shared_ptr<Source> stackSource) {
    std::shared_ptr<IElementStack> stack = container.ProvisionElementStack(
        specification.ElementId, specification.ElementQuantity, std::move(stackSource), locatorId);
    // Not additive: a saved level is the whole mutation, so a saved 3 is set as 3.
    for (const auto& [aspectId, level] : specification.Mutations)
        stack->SetMutation(aspectId, level, false);
    stack->SetIlluminateLibrarian(IlluminateLibrarian(specification.Illuminations));
    // A negative saved lifetime is skipped just as 0 is.
    if (specification.LifetimeRemaining > 0)
        stack->SetLifetimeRemaining(specification.LifetimeRemaining);
    if (specification.MarkedForConsumption)
        stack->SetMarkedForConsumption(true);
    stack->SetLastTablePos(specification.LastTablePos);
    return stack;
}

} // namespace kestal
