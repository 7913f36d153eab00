/*
 * Adds up frame time until a phase's duration is reached.
 */
#include "tabletop/effects/PhaseClock.h"

#include "framework/Time.h"

namespace kestal {

bool PhaseClock::Tick() {
    // Negated on purpose: a plain >= test would let a NaN duration tick forever.
    if (!(_elapsed < _duration)) {
        return false;
    }
    _elapsed += fw::Time::Delta();
    return true;
}

} // namespace kestal
