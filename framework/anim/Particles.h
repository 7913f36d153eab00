#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Sprite.h"
#include "framework/gfx/Vec2.h"
#include "framework/ui/Graphic.h"

#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace kestal::fw {

// A simple particle effect: soft dots born on a circle of `radius` around
// the object, drifting outwards and fading over their life. In world
// simulation space, particles already born stay where they are when the
// emitter moves (a trail); in local space they move with it.
//
// The defaults give that plain burst. Effects shape it further: born
// anywhere in a box instead, thrown within a cone of directions, pulled by
// gravity, changing colour and size as they age, drawn with another sprite.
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

    // When not zero, particles are born anywhere in a box of this size
    // centred on the object, not on the circle.
    Vec2 emitBox;
    // The direction particles are thrown in (degrees, 90 is up) and the
    // width of the cone around it; a full 360 throws each one outwards
    // from where it is born on the circle.
    float direction = 0.0f;
    float spread = 360.0f;
    // A fraction of the speed, taken away at random from each particle.
    float speedJitter = 0.0f;
    // Units per second squared, added to every particle's velocity.
    Vec2 gravity;
    // The colour a particle ends its life with (from the graphic's colour);
    // none keeps the colour.
    std::optional<Colour> endColour;
    // The size at the end of a life, as a fraction of `size`.
    float endSize = 1.0f;
    // Null draws soft round dots.
    std::shared_ptr<const Sprite> sprite;
    // Starts emitting each time the object is switched on.
    bool playOnEnable = false;
    // Emitters of the same seed throw the same pattern.
    void Seed(unsigned seed) { _random.seed(seed); }

    Particles() { raycastTarget = false; }

    void Play();
    // Ends emission; live particles fade out.
    void Stop();
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    std::size_t Count() const { return _particles.size(); }

    void OnEnable() override;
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
    void Emit(Vec2 origin);

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _emitted = 0.0f;
    float _elapsed = 0.0f;
    std::minstd_rand _random{12345};
};

} // namespace kestal::fw
