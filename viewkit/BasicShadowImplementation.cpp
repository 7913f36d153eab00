/*
 * Sets the shadow's position on each update, negating the card's z: a card at z -20 puts its
 * shadow at z 20.
 */
#include "viewkit/BasicShadowImplementation.h"

#include "framework/ui/UiRect.h"

namespace kestal {

void BasicShadowImplementation::OnUpdate() {
    if (!shadow || !card) {
        return;
    }
    shadow->SetAnchoredPosition3D({shadowOffset, shadowOffset, -card->AnchoredPosition3D().z});
}

} // namespace kestal
