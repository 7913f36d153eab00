#pragma once

#include "engine/IRandomSource.h"

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace kestal::test {

// A random source that answers from a script, for tests that need one exact
// shuffle. Sort keys come from the key queue (then 0, which keeps the original
// order), ranges from the value queue (then the minimum), clamped to the range.
class ScriptedRandomSource : public IRandomSource {
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::initializer_list<std::uint32_t> keys) : _keys(keys) {}

    int Range(int minInclusive, int maxInclusive) override;
    std::uint32_t NextKey() override;

    void QueueKeys(std::initializer_list<std::uint32_t> keys) { _keys.insert(_keys.end(), keys); }
    void QueueValues(std::initializer_list<int> values) { _values.insert(_values.end(), values); }

private:
    std::deque<std::uint32_t> _keys;
    std::deque<int> _values;
};

} // namespace kestal::test
