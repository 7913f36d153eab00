#pragma once

#include "engine/IRandomSource.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestal {

// Orders items by one random key each, keeping ties in their original order.
// Decks, legacies and followers are all shuffled this way.
template <typename T> std::vector<T> ShuffledByRandomKeys(std::vector<T> items, IRandomSource& random) {
    std::vector<std::pair<std::uint32_t, T>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items)
        keyed.emplace_back(random.NextKey(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<T> shuffled;
    shuffled.reserve(keyed.size());
    for (auto& [_, item] : keyed)
        shuffled.push_back(std::move(item));
    return shuffled;
}

} // namespace kestal
