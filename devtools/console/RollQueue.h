#pragma once

#include "engine/IRollOverride.h"
#include "framework/Signal.h"

#include <deque>
#include <string>
#include <string_view>

namespace kestal {

// The console's queue of dice results: the next d100 rolls of the rules take
// these, in order, whatever asks for them (an alternative, an induction, a
// cross-trigger). Shared with the dice, so it answers even while the console
// is closed or its object is switched off.
class RollQueue : public IRollOverride {
public:
    static constexpr int LowestRoll = 1;
    static constexpr int HighestRoll = 100;

    // Appends a whole number from 1 to 100; anything else is ignored. False
    // when nothing was queued.
    bool Queue(std::string_view roll);
    // The first queued result, or 0 (no override) when none is left.
    int PopNextOverrideValue(const Recipe* recipe) override;
    // The queued results joined by ", ", empty when none.
    std::string Text() const;
    bool Empty() const { return _rolls.empty(); }

    // Raised after the queue changed or was asked to, with its text.
    fw::Signal<const std::string&> changed;

private:
    std::deque<int> _rolls;
};

} // namespace kestal
