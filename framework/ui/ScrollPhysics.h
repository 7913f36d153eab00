#pragma once

namespace kestal::fw {

enum class MovementType { Unrestricted, Elastic, Clamped };

// The motion of scrolled content along one axis: a glide that slows by a
// deceleration rate per second, and for elastic movement a spring back when
// the content has been pulled past its bounds. Positions are the content's
// offset; `overshoot` is how far it lies outside the allowed range (0 when
// inside), positive when past the upper end.
struct ScrollPhysics {
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    MovementType movement = MovementType::Elastic;

    // One frame of free motion (not dragged). Updates velocity, returns the
    // new position.
    float Step(float position, float overshoot, float& velocity, float dt) const;
    // While dragged, velocity follows the finger, smoothed over ~0.1 s.
    static float TrackVelocity(float velocity, float moved, float dt);
    // How far dragged content goes when pulled `overshoot` past its bounds:
    // less and less the further it is pulled.
    static float RubberBand(float overshoot, float viewSize);
    // Critically damped approach of a target, as a spring would settle.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
};

} // namespace kestal::fw
