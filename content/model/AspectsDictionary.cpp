#include "content/model/AspectsDictionary.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestal {

AspectsDictionary::AspectsDictionary(const OrderedMap<int>& aspectsAsDictionary) {
    for (const auto& [id, level] : aspectsAsDictionary)
        Set(id, level);
}

int AspectsDictionary::AspectValue(std::string_view aspectId) const {
    const int* level = Find(aspectId);
    return level == nullptr ? 0 : *level;
}

std::vector<std::string> AspectsDictionary::KeysAsList() const {
    std::vector<std::string> keys;
    keys.reserve(size());
    for (const auto& entry : *this)
        keys.push_back(entry.first);
    return keys;
}

namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int AspectsDictionary::SaturatingAdd(int left, int right) {
    return ClampToInt(std::int64_t{left} + std::int64_t{right});
}

// Two int32 factors always fit in 64 bits.
int AspectsDictionary::SaturatingMultiply(int left, int right) {
    return ClampToInt(std::int64_t{left} * std::int64_t{right});
}

void AspectsDictionary::CombineAspects(const OrderedMap<int>& additionalAspects) {
    // A map added to itself is walked as a snapshot, since inserting would
    // move the entries being read; any other is walked in place, as totals
    // add up every card on the table this way.
    if (&additionalAspects == this) {
        const OrderedMap<int> snapshot(additionalAspects);
        CombineAspects(snapshot);
        return;
    }
    for (const auto& [id, level] : additionalAspects) {
        if (int* existing = Find(id))
            *existing = SaturatingAdd(*existing, level);
        else
            Set(id, level);
    }
}

void AspectsDictionary::ApplyMutations(const OrderedMap<int>& mutations) {
    const std::vector<Entry> deltas(mutations.begin(), mutations.end());
    for (const auto& [id, delta] : deltas) {
        int* existing = Find(id);
        if (delta > 0) {
            if (existing != nullptr)
                *existing = SaturatingAdd(*existing, delta);
            else
                Set(id, delta);
        } else if (delta < 0 && existing != nullptr) {
            const int level = SaturatingAdd(*existing, delta);
            if (level <= 0)
                Erase(id);
            else
                *existing = level;
        }
    }
}

} // namespace kestal
