#pragma once

#include "framework/gfx/Vec2.h"

#include <functional>
#include <vector>

namespace kestal::fw {

// Recognises a two-finger pinch from the touches of each frame. A pinch is
// recognised once two fingers are down and their distance has changed by
// more than the threshold; it completes when fewer than two fingers remain.
class PinchRecognizer {
public:
    struct Finger {
        Vec2 position;
        Vec2 delta; // movement since the previous frame
    };
    using Callback = std::function<void(const PinchRecognizer&)>;

    explicit PinchRecognizer(float thresholdPixels = 8.0f) : _threshold(thresholdPixels) {}

    // onActive runs every frame while the pinch is recognised, onDone once
    // when it completes. The number names the subscription for a listener
    // that goes before the recogniser does.
    int Subscribe(Callback onActive, Callback onDone);
    void Unsubscribe(int subscription);
    // Feed the fingers down this frame.
    void Update(const std::vector<Finger>& fingers);

    bool IsActive() const { return _active; }
    // Distance between the two fingers now, and its change this frame
    // (positive while they spread).
    float Distance() const { return _distance; }
    float DistanceDelta() const { return _distanceDelta; }
    // Current distance over the distance when both fingers came down.
    float Scale() const { return _startDistance > 0.0f ? _distance / _startDistance : 1.0f; }

private:
    void Finish();

    float _threshold;
    struct Subscriber {
        int id;
        Callback onActive;
        Callback onDone;
    };
    std::vector<Subscriber> _subscribers;
    int _nextId = 0;
    bool _tracking = false;
    bool _active = false;
    float _startDistance = 0.0f;
    float _distance = 0.0f;
    float _distanceDelta = 0.0f;
};

} // namespace kestal::fw
