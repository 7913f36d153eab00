#pragma once

#include "framework/Component.h"

namespace kestal {

// A decoration that plays once and goes: its animator starts the clip, and
// the clip's last event (OnAnimDone, as for the card effects) removes the
// object. For the pings and puffs that belong to no card's life.
class OneShotEffect : public fw::Component {
public:
    static constexpr const char* DoneEvent = "OnAnimDone";

    // Listens to the clip player of its object.
    void OnCreate() override;
};

} // namespace kestal
