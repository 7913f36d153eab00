#pragma once

#include "content/util/OrderedMap.h"

namespace kestal {

// Same number of keys, and every key of the first present in the second with an
// equal value. Order does not matter (two stacks' mutations compare this way).
template <typename Value>
bool IsEquivalentTo(const OrderedMap<Value>& dictionary, const OrderedMap<Value>& otherDictionary) {
    if (dictionary.size() != otherDictionary.size())
        return false;
    for (const auto& [key, value] : dictionary) {
        const Value* other = otherDictionary.Find(key);
        if (other == nullptr || !(*other == value))
            return false;
    }
    return true;
}

} // namespace kestal
