#include "framework/input/PinchRecognizer.h"

#include <cmath>

namespace kestal::fw {

void PinchRecognizer::Subscribe(Callback onActive, Callback onDone) {
    _subscribers.emplace_back(std::move(onActive), std::move(onDone));
}

void PinchRecognizer::Update(const std::vector<Finger>& fingers) {
    if (fingers.size() != 2) {
        Finish();
        return;
    }
    const Finger& a = fingers[0];
    const Finger& b = fingers[1];
    _distance = Vec2::Distance(a.position, b.position);
    _distanceDelta = _distance - Vec2::Distance(a.position - a.delta, b.position - b.delta);
    if (!_tracking) {
        _tracking = true;
        _startDistance = _distance - _distanceDelta;
    }
    if (!_active && std::abs(_distance - _startDistance) > _threshold) {
        _active = true;
    }
    if (_active) {
        for (auto& [onActive, onDone] : _subscribers) {
            if (onActive) {
                onActive(*this);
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
    _active = false;
    for (auto& [onActive, onDone] : _subscribers) {
        if (onDone) {
            onDone(*this);
        }
    }
}

} // namespace kestal::fw
