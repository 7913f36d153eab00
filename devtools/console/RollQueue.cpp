/*
 * Holds typed dice results first in, first out, and tells listeners the queue's text.
 */
#include "devtools/console/RollQueue.h"

#include "content/util/NumberParsing.h"

namespace kestal {

bool RollQueue::Queue(std::string_view roll) {
    const std::optional<int> value = ParseIntAllowingBlanks(roll);
    const bool accepted = value && *value >= LowestRoll && *value <= HighestRoll;
    if (accepted)
        _rolls.push_back(*value);
    changed.Emit(Text());
    return accepted;
}

int RollQueue::PopNextOverrideValue(const Recipe*) {
    // 0 lies below LowestRoll, so it can't be mistaken for a queued result. Nothing changed, so
    // nothing is emitted.
    if (_rolls.empty())
        return 0;
    const int next = _rolls.front();
    _rolls.pop_front();
    changed.Emit(Text());
    return next;
}

std::string RollQueue::Text() const {
    std::string text;
    for (int roll : _rolls) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(roll);
    }
    return text;
}

} // namespace kestal
