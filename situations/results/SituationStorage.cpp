#include "situations/results/SituationStorage.h"

namespace kestal {

void SituationStorage::DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool) {
    AbstractTokenContainer::DisplayHere(stack, context, true);
    if (stack) {
        stack->FlipToFaceDown(true);
    }
}

} // namespace kestal
