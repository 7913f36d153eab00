#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"
#include "framework/ui/Graphic.h"

#include <random>
#include <vector>

namespace kestal::fw {

// A simple particle effect: soft dots born on a circle of `radius` around
// the object, drifting outwards and fading over their life. In world
// simulation space, particles already born stay where they are when the
// emitter moves (a trail); in local space they move with it.
class Particles : public Graphic {
public:
    enum class Space { Local, World };

    float radius = 10.0f;
    float ratePerSecond = 30.0f;
    float lifetime = 1.0f;
    float speed = 40.0f;
    float size = 8.0f;
    // Seconds of emission per Play; 0 emits until stopped.
    float duration = 0.0f;
    Space simulationSpace = Space::Local;

    Particles() { raycastTarget = false; }

    void Play();
    // Ends emission; live particles fade out.
    void Stop();
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    std::size_t Count() const { return _particles.size(); }

    void OnUpdate() override;
    void Draw(const DrawContext& context) override;
    bool IsAnimating() const override { return IsPlaying(); }
    // As far as a particle drifts in its life (in local space).
    Rect DrawnBounds() override;

private:
    struct Particle {
        Vec2 position; // local, or the canvas's world x and y
        Vec2 velocity;
        float age;
    };
    Vec2 EmitterWorld() const;

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _emitted = 0.0f;
    float _elapsed = 0.0f;
    std::minstd_rand _random{12345};
};

} // namespace kestal::fw
