#pragma once

#include "content/util/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// Aspect id -> level, in insertion order. Every card, slot, recipe and the
// table as a whole describe themselves this way, and rules take "the first"
// entry, so the order is part of the behaviour.
//
// Levels are 32-bit; sums and products saturate at the int32 range instead of overflowing,
// because content and save files can both supply very large values.
class AspectsDictionary : public OrderedMap<int> {
public:
    AspectsDictionary() = default;
    AspectsDictionary(std::initializer_list<Entry> entries) : OrderedMap<int>(entries) {}
    explicit AspectsDictionary(const OrderedMap<int>& aspectsAsDictionary);

    // 0 when the id is absent (an id stored at 0 still counts as present for Contains).
    int AspectValue(std::string_view aspectId) const;
    std::vector<std::string> KeysAsList() const;

    // Adds each of the other map's levels to this one's, inserting missing keys.
    // Combining a map with itself doubles every level.
    void CombineAspects(const OrderedMap<int>& additionalAspects);

    // Positive deltas add (or insert); negative deltas subtract from present keys
    // and remove a key that would drop to 0 or below; absent keys and 0 are ignored.
    void ApplyMutations(const OrderedMap<int>& mutations);

    // a + b and a * b clamped to the int32 range.
    static int SaturatingAdd(int left, int right);
    static int SaturatingMultiply(int left, int right);
};

// One implementation serves every holder of aspects.
using IAspectsDictionary = AspectsDictionary;

} // namespace kestal
