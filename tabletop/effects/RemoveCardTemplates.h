#pragma once

namespace kestal {

// The effects a card leaves the table with, one template for each way to
// go ("FX/RemoveCard/CardBurn" ...). Each looks like what it names: a burn
// chars the card with rising sparks, blood pools and runs, a splatter
// bursts, drowning floods the card with ripples and bubbles, the lights
// bloom (the dramatic one larger, slower, with rays), spending greys the
// card to dust, the takings cover it in shadow, and a transformation
// flashes white.
class RemoveCardTemplates {
public:
    static void Register();
};

} // namespace kestal
