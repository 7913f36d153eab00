/*
 * Follows the distance between two fingers from one Update to the next. It starts tracking when
 * exactly two are down, turns active past the threshold, then notifies subscribers each frame
 * until Finish ends it.
 */
#include "framework/input/PinchRecognizer.h"

#include <cmath>

namespace kestal::fw {

int PinchRecognizer::Subscribe(Callback onActive, Callback onDone) {
    _subscribers.push_back({_nextId, std::move(onActive), std::move(onDone)});
    return _nextId++;
}

void PinchRecognizer::Unsubscribe(int subscription) {
    std::erase_if(_subscribers,
                  [subscription](const Subscriber& subscriber) { return subscriber.id == subscription; });
}

void PinchRecognizer::Update(const std::vector<Finger>& fingers) {
    if (fingers.size() != 2) {
        Finish();
        return;
    }
    const Finger& a = fingers[0];
    const Finger& b = fingers[1];
    _distance = Vec2::Distance(a.position, b.position);
    // Subtracting each delta gives last frame's positions: fingers at x = 0 and 110, the second
    // moved by 10, give 110 - 100 = 10.
    _distanceDelta = _distance - Vec2::Distance(a.position - a.delta, b.position - b.delta);
    if (!_tracking) {
        _tracking = true;
        // The distance before this frame's movement, so that movement already counts towards the
        // threshold.
        _startDistance = _distance - _distanceDelta;
    }
    if (!_active && std::abs(_distance - _startDistance) > _threshold) {
        _active = true;
    }
    if (_active) {
        // A copy, so a handler may unsubscribe.
        for (const Subscriber& subscriber : std::vector<Subscriber>(_subscribers)) {
            if (subscriber.onActive) {
                subscriber.onActive(*this);
            }
        }
    }
}

void PinchRecognizer::Finish() {
    _tracking = false;
    _distanceDelta = 0.0f;
    if (!_active) {
        return;
    }
    // Cleared before the handlers run, so they see IsActive as false while Scale keeps its last
    // value.
    _active = false;
    for (const Subscriber& subscriber : std::vector<Subscriber>(_subscribers)) {
        if (subscriber.onDone) {
            subscriber.onDone(*this);
        }
    }
}

} // namespace kestal::fw
