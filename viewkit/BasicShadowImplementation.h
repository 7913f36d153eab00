#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

namespace kestal {

namespace fw {
class UiRect;
} // namespace fw

// Keeps a card's shadow offset below and to the left of it, and as far
// behind the token's plane as the card is lifted in front of it, so the
// shadow of a raised card falls away from it.
class BasicShadowImplementation : public fw::Component {
public:
    float shadowOffset = -5.0f;
    fw::Ref<fw::UiRect> shadow;
    fw::Ref<fw::UiRect> card;

    void OnUpdate() override;
};

} // namespace kestal
