/*
 * Keys and values come from separate queues, so drawing one kind never shifts the other.
 */
#include "tests/support/ScriptedRandomSource.h"

#include <algorithm>

namespace kestal::test {

int ScriptedRandomSource::Range(int minInclusive, int maxInclusive) {
    if (_values.empty())
        return minInclusive;
    const int value = _values.front();
    _values.pop_front();
    // The inner max keeps clamp's bounds in order: Range(5, 3) with 9 queued gives 5.
    return std::clamp(value, minInclusive, std::max(minInclusive, maxInclusive));
}

std::uint32_t ScriptedRandomSource::NextKey() {
    if (_keys.empty())
        return 0;
    const auto key = _keys.front();
    _keys.pop_front();
    return key;
}

} // namespace kestal::test
