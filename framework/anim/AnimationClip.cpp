/*
 * Builds a clip through chained calls that add tracks and events, stretching the length so that it
 * covers whatever was added.
 */
#include "framework/anim/AnimationClip.h"

#include <algorithm>

namespace kestal::fw {

AnimationClip& AnimationClip::Animate(std::string path, AnimatedProperty property, Curve curve) {
    if (!curve.Keys().empty()) {
        length = std::max(length, curve.Keys().back().time);
    }
    tracks.push_back(Track{std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::At(float time, std::string eventName) {
    length = std::max(length, time);
    // Keeps events sorted by time; one added at an equal time goes after those already there.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float moment, const Event& candidate) { return moment < candidate.time; });
    events.insert(at, Event{time, std::move(eventName)});
    return *this;
}

} // namespace kestal::fw
