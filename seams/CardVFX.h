#pragma once

namespace kestal {

// How a card leaves the table when it is retired.
enum class CardVFX {
    CardBurn = 0,
    CardBlood = 1,
    CardBloodSplatter = 2,
    CardDrown = 3,
    CardLight = 4,
    CardLightDramatic = 5,
    CardSpend = 6,
    CardTaken = 7,
    CardTakenShadow = 8,
    CardTakenShadowSlow = 9,
    CardTransformWhite = 10,
    CardHide = 11,
    None = 12,
};

} // namespace kestal
