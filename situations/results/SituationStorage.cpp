/*
 * Overrides how the container makes and displays a card, so that stored cards carry no saved place
 * and lie face down.
 */
#include "situations/results/SituationStorage.h"

namespace kestal {

std::shared_ptr<IElementStack> SituationStorage::ProvisionElementStack(const std::string& elementId,
                                                                       int quantity,
                                                                       std::shared_ptr<Source> stackSource,
                                                                       const std::string&) {
    return AbstractTokenContainer::ProvisionElementStack(elementId, quantity, std::move(stackSource), "");
}

void SituationStorage::DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool) {
    // The caller's allowUpdate is ignored and the base is told true. A null stack still reaches
    // the base; only the flip is guarded.
    AbstractTokenContainer::DisplayHere(stack, context, true);
    if (stack) {
        stack->FlipToFaceDown(true);
    }
}

} // namespace kestal
