#pragma once

namespace kestal {

// Small one-off effects on tokens: the ring that pings a card fitting the
// slot being looked at ("FX/CardPingEffect"), and the puff a verb token
// leaves as it vanishes ("FX/SituationToken/SituationTokenVanish"). Each
// plays once and removes itself.
class TokenEffectTemplates {
public:
    static void Register();
};

} // namespace kestal
