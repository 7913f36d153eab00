/*
 * Keeps keyframes sorted by time and blends linearly between the two around a requested time.
 */
#include "framework/anim/Curve.h"

#include <algorithm>

namespace kestal::fw {

Curve::Curve(std::initializer_list<Key> keys) {
    for (const Key& key : keys) {
        AddKey(key.time, key.value);
    }
}

void Curve::AddKey(float time, float value) {
    // Keys with equal times keep the order they were added in, which makes a step in the curve.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float wanted, const Key& candidate) { return wanted < candidate.time; });
    _keys.insert(at, Key{time, value});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return time;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float wanted, const Key& candidate) { return wanted < candidate.time; });
    // The early returns above guarantee a key on both sides. Keys (0, 0) and (2, 10) at time 0.5
    // give 10 * 0.5 / 2 = 2.5.
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}

} // namespace kestal::fw
