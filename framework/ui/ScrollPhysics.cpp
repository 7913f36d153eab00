/*
 * Computes scroll motion for one axis without keeping any state of its own: the caller holds
 * position and velocity and passes them in each frame.
 */
#include "framework/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

float ScrollPhysics::Step(float position, float overshoot, float& velocity, float dt) const {
    if (dt <= 0.0f) {
        return position;
    }
    // The spring aims at the nearest bound, position minus overshoot, and replaces the glide until
    // the content is back inside.
    if (movement == MovementType::Elastic && overshoot != 0.0f) {
        return SmoothDamp(position, position - overshoot, velocity, elasticity, dt);
    }
    if (!inertia) {
        velocity = 0.0f;
        return movement == MovementType::Clamped ? position - overshoot : position;
    }
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
    // 1000 is 135 after one second.
    velocity *= std::pow(decelerationRate, dt);
    if (std::abs(velocity) < 1.0f) {
        velocity = 0.0f;
    }
    position += velocity * dt;
    return position;
}

float ScrollPhysics::TrackVelocity(float velocity, float moved, float dt) {
    if (dt <= 0.0f) {
        return velocity;
    }
    // A frame of 0.02 s moves a fifth of the way to the new speed; from 0.1 s on it is taken
    // whole.
    return velocity + (moved / dt - velocity) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
}

float ScrollPhysics::RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result stays below viewSize: in a view of 100, a pull of 100 shows about 35.5.
    const float pulled = (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overshoot < 0.0f ? -pulled : pulled;
}

float ScrollPhysics::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), which keeps the spring stable on long frames.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

} // namespace kestal::fw
